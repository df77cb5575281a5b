#include "platform/terminal/render_row.h"

#include "platform/cp437.h"
#include "platform/terminal/substitute.h"

namespace pc {

namespace {

// Every glyph of code page 437 is below U+10000: one to three bytes.
std::size_t put_utf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  // U+2591 gives E2 96 91.
  out[0] = static_cast<char>(0xE0 | cp >> 12);
  out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

}  // namespace

std::size_t render_glyph(std::uint8_t ch, bool utf8, char* out) {
  if (utf8) return put_utf8(cp437_to_unicode(ch), out);
  out[0] = cp437_substitute(ch);
  return 1;
}

std::size_t render_row(const Cell* cells, int cols, bool utf8, char* out) {
  // n counts the bytes written, kept those up to the last non-blank glyph: "A B" and two blanks
  // write 5 ASCII bytes and return 3.
  std::size_t n = 0, kept = 0;
  for (int c = 0; c < cols && c < kMaxCols; ++c) {
    n += render_glyph(cells[c].ch, utf8, out + n);
    if (cp437_to_unicode(cells[c].ch) != U' ') kept = n;
  }
  return kept;
}

}  // namespace pc
