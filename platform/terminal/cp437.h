// Code page 437, the PC's character set: the glyph of every byte, the byte of
// a typed Unicode character, and a plain ASCII stand-in for terminals that
// cannot show Unicode.
#pragma once

#include <cstdint>

namespace pc {

// The Unicode code point shown for a cell byte (0 is a blank).
char32_t cp437_glyph(std::uint8_t byte);

// The byte whose glyph is `cp`, or -1 when code page 437 has none.
int cp437_from_unicode(char32_t cp);

// A printable ASCII character that stands in for the byte's glyph.
char cp437_substitute(std::uint8_t byte);

}  // namespace pc
