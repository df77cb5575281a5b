#include "appread/appread.h"
#include "platform/cp437.h"

// Bytes below 128 are ASCII and stay as they are, control bytes included;
// the others are code page 437 letters and signs.
std::string toutf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
      continue;
    }
    char32_t u = pc::cp437_to_unicode(b);  // U+00A0 to U+25A0: two or three bytes
    if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}
