#include "appread/appread.h"

// A file name comes from the uploader as much as the answers do, and it is
// UTF-8 where the answers are code page 437: its broken sequences become
// U+FFFD, its control bytes escapes, and so do the C1 controls U+0080 to
// U+009F, which some terminals obey as they obey ESC ("\xC2\x9B" is CSI).
std::string escapename(std::string_view name, linefeeds lf) {
  std::string text = escape(validutf8(name), lf);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (text[i] == '\xC2' && next >= 0x80 && next <= 0x9F) {
      out += "\\xC2\\x";
      hex_digits(out, next);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
