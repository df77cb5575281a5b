#include <cstdio>

#include "appread/appread.h"

namespace {

void line(std::string& out, const char* label, const std::string& text) {
  char head[32];
  std::snprintf(head, sizeof head, "%20s: ", label);
  out += head + text + "\n";
}

}  // namespace

// One block a file, labelled as the review screen shows the answers (whose
// labels are the entry screens' own up to NetsEcho), with the HUB name that
// the screen leaves out after the HUB type, and an empty line between blocks.
std::string formattext(const std::vector<application>& apps) {
  std::string out;
  for (const application& app : apps) {
    if (!out.empty()) out += "\n";
    line(out, "File", escape(app.name));
    for (std::size_t i = 0; i < kHUBrec; ++i)
      line(out, infofields[i].label, toutf8(escape(app.answers[i])));
    line(out, "HUB type", toutf8(escape(app.answers[kHUB])));
    line(out, "Receives mail from", toutf8(escape(app.answers[kHUBrec])));
  }
  return out;
}
