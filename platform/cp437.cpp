/*
 * Converts between code page 437 bytes, Unicode and UTF-8. Two constant tables and the ASCII range
 * give each byte its glyph, and the reverse table is built from that same mapping, so a changed
 * glyph carries over to both directions. Typed text is decoded and checked as UTF-8 first, and
 * only a valid character is looked up in the reverse table.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {

// Bytes 0 to 31: the glyphs the PC shows for the control bytes.
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Bytes 128 to 255. 0xFF is the no-break space.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

struct Reverse {
  char32_t cp;
  unsigned char byte;
};

// Characters people type for a glyph that has another code point in the table.
constexpr Reverse kAliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta for the sharp s
    {U'\u03BC', 0xE6},  // Greek mu for the micro sign
};

// Bytes 1 to 255 less the 95 from 32 to 126 leave 160, and the two aliases make 162. This must
// match what reverse_table skips, or its filling overruns the array or leaves zero entries.
constexpr std::size_t kReverseSize = 255 - 95 + std::size(kAliases);

// The glyphs of every byte but 0 and ASCII, with the aliases, sorted by code point.
std::array<Reverse, kReverseSize> reverse_table() {
  std::array<Reverse, kReverseSize> table{};
  std::size_t n = 0;
  for (unsigned b = 1; b < 256; ++b) {
    if (b >= 32 && b < 127) continue;
    table[n++] = {cp437_to_unicode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b)};
  }
  for (const Reverse& a : kAliases) table[n++] = a;
  std::sort(table.begin(), table.end(), [](const Reverse& a, const Reverse& b) { return a.cp < b.cp; });
  return table;
}

}  // namespace

int cp437_from_unicode(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<int>(cp);
  // Built and sorted once, on the first call; the binary search relies on that order.
  static const std::array<Reverse, kReverseSize> table = reverse_table();
  auto it = std::lower_bound(table.begin(), table.end(), cp,
                             [](const Reverse& e, char32_t c) { return e.cp < c; });
  // lower_bound stops at the first entry not below cp, which may be a different character.
  return it != table.end() && it->cp == cp ? it->byte : -1;
}

char32_t cp437_to_unicode(unsigned char b) {
  if (b < 32) return kLow[b];
  if (b == 127) return U'⌂';
  if (b < 128) return b;
  return kHigh[b - 128];
}

TypedChar cp437_from_utf8(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return {TypedChar::Byte, lead, lead, 1};
  // 0x80 to 0xBF cannot lead, 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4
  // would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return {TypedChar::BrokenUtf8, 0, 0, 1};
  std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  char32_t cp = lead & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  // For E2 98 BA, cp goes from 0x2 to 0x98 to 0x263A, whose byte is 1.
  for (std::size_t i = 1; i < len; ++i) {
    if (i == s.size()) return {TypedChar::Incomplete, 0, 0, i};
    auto c = static_cast<unsigned char>(s[i]);
    // The offending byte is not counted in used, since it may start the next character.
    if ((c & 0xC0) != 0x80) return {TypedChar::BrokenUtf8, 0, 0, i};
    cp = cp << 6 | (c & 0x3F);
  }
  // Two-byte forms need no overlong test because the lead check has already excluded them.
  bool valid = (len == 2 || cp >= (len == 3 ? 0x800u : 0x10000u)) && cp <= 0x10FFFF &&
               !(cp >= 0xD800 && cp <= 0xDFFF);
  if (!valid) return {TypedChar::BrokenUtf8, 0, 0, len};
  int byte = cp437_from_unicode(cp);
  if (byte < 0) return {TypedChar::NotInCp437, 0, cp, len};
  return {TypedChar::Byte, byte, cp, len};
}

std::size_t cp437_to_utf8(unsigned char b, char* out) {
  char32_t cp = cp437_to_unicode(b);
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  // Byte 0x82 is U+00E9 and becomes C3 A9.
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | cp >> 12);
  out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

}  // namespace pc
