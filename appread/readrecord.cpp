#include <algorithm>

#include "appread/appread.h"

namespace {

constexpr std::string_view kHubTypes[] = {"Regional HUB", "Local HUB", "Node"};

std::string quoted(std::string_view answer) { return '"' + toutf8(escape(answer)) + '"'; }

}  // namespace

// Each field's answer is its bytes up to the first zero byte, less the
// delimiter "," that the first sixteen fields end in; the bytes behind the
// zero are tails of earlier, rejected answers and are not part of it.
application readrecord(std::string_view name, std::string_view bytes) {
  application app;
  readrecord(name, bytes, app);
  return app;
}

void readrecord(std::string_view name, std::string_view bytes, application& app) {
  app.name.assign(name);
  for (std::string& answer : app.answers) answer.clear();
  app.warnings.clear();
  app.refused.clear();
  auto warn = [&](const std::string& what) { app.warnings.push_back(escapename(name) + ": " + what); };

  if (bytes.empty()) {
    app.refused = "not an application: the file is empty";
    return;
  }
  std::string untexted;  // only where there is text mode to undo: most records hold no line feed
  std::string_view record = bytes;
  if (bytes.find("\r\n") != std::string_view::npos) record = untexted = untext(bytes);
  // Every field of an answer file ends in a zero byte; a file with none in
  // the record's place (a text file, say) is something else.
  if (record.substr(0, kRecordSize).find('\0') == std::string_view::npos) {
    app.refused = "not an application: no field holds a terminating zero byte";
    return;
  }

  std::size_t lf = 0;  // by memchr: most files hold none
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) ++lf;
  if (bytes.size() != kRecordSize + lf)
    warn("the file is " + std::to_string(bytes.size()) + " bytes long, not " +
         std::to_string(kRecordSize + lf) + " (" + std::to_string(kRecordSize) + " plus one for each of its " +
         std::to_string(lf) + " line feeds)");

  for (std::size_t i = 0; i < kFields; ++i) {
    const infofield& f = infofields[i];
    auto field = [&f] { return std::string("field ") + f.name + ": "; };
    if (f.offset >= record.size()) {
      warn(field() + "missing, the file ends before it");
      continue;
    }
    std::string_view text = record.substr(f.offset, f.width);
    std::size_t zero = text.find('\0');
    if (zero == std::string_view::npos) {
      app.answers[i].assign(text);
      warn(field() + (text.size() < f.width ? "cut off by the end of the file"
                                          : "no terminating zero byte in its " +
                                                std::to_string(f.width) + " bytes"));
      continue;
    }
    text = text.substr(0, zero);
    if (f.delimited) {
      if (text.ends_with(','))
        text.remove_suffix(1);
      else
        warn(field() + "the delimiter \",\" is missing after the answer");
    }
    app.answers[i].assign(text);
  }

  const std::string& hub = app.answers[kHUB];
  if (std::find(std::begin(kHubTypes), std::end(kHubTypes), hub) == std::end(kHubTypes))
    warn("field HUB: " + quoted(hub) + " is not one of \"Regional HUB\", \"Local HUB\", \"Node\"");
  if (hub == kHubTypes[0] && !app.answers[kHUBrec].empty())
    warn("field HUBrec: a HUB name " + quoted(app.answers[kHUBrec]) + " is given for a Regional HUB");
}
