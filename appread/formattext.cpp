#include <cstdio>

#include "appread/appread.h"

namespace {

void line(std::string& out, const char* label, const std::string& text) {
  char head[kLabelWidth + 3];
  std::snprintf(head, sizeof head, "%*s: ", kLabelWidth, label);
  out += head;
  out += text;
  out += '\n';
}

void answer(std::string& out, const application& app, std::size_t i) {
  line(out, infofields[i].label, toutf8(escape(app.answers[i])));
}

}  // namespace

// One block a file, labelled as the review screen labels the answers and in
// its order, then the HUB name that the screen leaves out; an empty line
// before every block but the first.
void formattext(const application& app, bool first, std::string& out) {
  if (!first) out += '\n';
  line(out, "File", escapename(app.name));
  for (std::size_t i = 0; i < kFields; ++i)
    if (infofields[i].reviewed) answer(out, app, i);
  for (std::size_t i = 0; i < kFields; ++i)
    if (!infofields[i].reviewed) answer(out, app, i);
}
