/*
 * Turns code page 437 bytes into the terminal's characters and typed characters back into bytes.
 * The factories fill one 256-entry table per direction and pass both to of_bytes, which builds the
 * single-byte charset. A default-constructed Charset is UTF-8 and bypasses both tables.
 */
#include "platform/charset.h"

#include <utility>

namespace pc {

namespace {

// A byte that a terminal could take as a control: C0, DEL, and C1 (0x80 to
// 0x9F), which an 8-bit terminal may obey whatever its charset shows there.
bool control_byte(unsigned b) { return b < 0x20 || (b >= 0x7F && b < 0xA0); }

}  // namespace

Charset Charset::latin1() {
  std::array<std::uint8_t, 256> glyphs{};
  std::array<char32_t, 256> chars{};
  for (unsigned b = 0; b < 256; ++b) {
    chars[b] = b;
    char32_t u = cp437_to_unicode(static_cast<unsigned char>(b));
    // Byte 0x82 is é, U+00E9, so its entry becomes 0xE9; a character above 0xFF leaves 0, no
    // glyph.
    if (u <= 0xFF) glyphs[b] = static_cast<std::uint8_t>(u);
  }
  return of_bytes(glyphs, chars);
}

Charset Charset::ascii(bool high_bytes_latin1) {
  std::array<std::uint8_t, 256> glyphs{};
  std::array<char32_t, 256> chars{};
  for (unsigned b = 0; b < 256; ++b) {
    char32_t u = cp437_to_unicode(static_cast<unsigned char>(b));
    if (u < 0x80) glyphs[b] = static_cast<std::uint8_t>(u);
    chars[b] = b < 0x80 || high_bytes_latin1 ? b : kNotAlone;
  }
  return of_bytes(glyphs, chars);
}

Charset Charset::of_bytes(const std::array<std::uint8_t, 256>& glyphs, const std::array<char32_t, 256>& chars,
                          Decode multibyte) {
  Charset c;
  c.utf8_ = false;
  // Tests the byte to be sent, not the CP437 index b; a control becomes 0, for which glyph()
  // returns length 0.
  for (unsigned b = 0; b < 256; ++b) c.glyphs_[b] = control_byte(glyphs[b]) ? 0 : glyphs[b];
  c.chars_ = chars;
  c.multibyte_ = std::move(multibyte);
  return c;
}

std::size_t Charset::glyph(unsigned char b, char* out) const {
  if (utf8_) return cp437_to_utf8(b, out);
  if (glyphs_[b] == 0) return 0;
  out[0] = static_cast<char>(glyphs_[b]);
  return 1;
}

TypedChar Charset::typed(std::string_view s) const {
  if (utf8_) return cp437_from_utf8(s);
  auto lead = static_cast<unsigned char>(s[0]);
  // ASCII is answered before chars_ is read, so table entries below 0x80 have no effect here.
  if (lead < 0x80) return {TypedChar::Byte, lead, lead, 1};
  char32_t u = chars_[lead];
  if (u == kNotAlone) return multibyte_ ? multibyte_(s) : TypedChar{TypedChar::BrokenUtf8, 0, 0, 1};
  int byte = cp437_from_unicode(u);
  if (byte < 0) return {TypedChar::NotInCp437, 0, u, 1};
  return {TypedChar::Byte, byte, u, 1};
}

}  // namespace pc
