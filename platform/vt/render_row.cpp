#include "platform/vt/render_row.h"

#include "platform/cp437.h"
#include "platform/vt/substitute.h"

namespace pc {

std::size_t render_glyph(std::uint8_t ch, bool utf8, char* out) {
  if (utf8) return cp437_to_utf8(ch, out);
  out[0] = cp437_substitute(ch);
  return 1;
}

std::size_t render_row(const Cell* cells, int cols, bool utf8, char* out) {
  std::size_t n = 0, kept = 0;
  for (int c = 0; c < cols && c < kMaxCols; ++c) {
    n += render_glyph(cells[c].ch, utf8, out + n);
    if (cp437_to_unicode(cells[c].ch) != U' ') kept = n;
  }
  return kept;
}

}  // namespace pc
