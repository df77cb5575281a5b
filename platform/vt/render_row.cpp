/*
 * Encodes cells one by one into the caller's buffer, falling back to one ASCII byte, with no
 * terminating null.
 */
#include "platform/vt/render_row.h"

#include "platform/cp437.h"
#include "platform/vt/substitute.h"

namespace pc {

std::size_t render_glyph(std::uint8_t ch, const Charset& charset, char* out) {
  if (std::size_t n = charset.glyph(ch, out)) return n;
  out[0] = cp437_substitute(ch);
  return 1;
}

std::size_t render_row(const Cell* cells, int cols, const Charset& charset, char* out) {
  std::size_t n = 0, kept = 0;
  for (int c = 0; c < cols && c < kMaxCols; ++c) {
    n += render_glyph(cells[c].ch, charset, out + n);
    // Blanks between glyphs stay: "A B" and two spaces write 5 bytes but return 3.
    if (cp437_to_unicode(cells[c].ch) != U' ') kept = n;
  }
  return kept;
}

}  // namespace pc
