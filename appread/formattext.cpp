#include <array>

#include "appread/appread.h"

namespace {

// Each label as the block shows it, right-aligned in kLabelWidth and then
// ": ", made once; "File" last.
const std::array<std::string, kFields + 1>& heads() {
  static const std::array<std::string, kFields + 1> made = [] {
    std::array<std::string, kFields + 1> h;
    auto head = [](std::string_view label) {
      constexpr auto width = static_cast<std::size_t>(kLabelWidth);
      std::string text(label.size() < width ? width - label.size() : 0, ' ');
      return text.append(label).append(": ");
    };
    for (std::size_t i = 0; i < kFields; ++i) h[i] = head(infofields[i].label);
    h[kFields] = head("File");
    return h;
  }();
  return made;
}

void line(std::string& out, const std::string& head, std::string_view text) {
  out += head;
  out += text;
  out += '\n';
}

void answer(std::string& out, const application& app, std::size_t i) {
  const std::string& text = app.answers[i];
  line(out, heads()[i], printable_ascii(text) ? std::string_view(text) : toutf8(escape(text)));
}

}  // namespace

// One block a file, labelled as the review screen labels the answers and in
// its order, then the HUB name that the screen leaves out; an empty line
// before every block but the first.
void formattext(const application& app, bool first, std::string& out) {
  if (!first) out += '\n';
  line(out, heads()[kFields], printable_ascii(app.name) ? std::string_view(app.name) : escapename(app.name));
  for (std::size_t i = 0; i < kFields; ++i)
    if (infofields[i].reviewed) answer(out, app, i);
  for (std::size_t i = 0; i < kFields; ++i)
    if (!infofields[i].reviewed) answer(out, app, i);
}
