// Code page 437, the PC's character set: what its screen shows for each byte.
#pragma once

#include <cstddef>

namespace pc {

// The Unicode character of byte b as a PC's text screen shows it: the glyphs
// of the control bytes 1 to 31 and 127 included. Byte 0 shows blank (U+0020).
char32_t cp437_to_unicode(unsigned char b);

// Room for the UTF-8 of one glyph: all of them are below U+10000.
inline constexpr std::size_t kGlyphUtf8Bytes = 3;

// Writes the glyph of byte b (cp437_to_unicode) as UTF-8 to `out`, which has
// room for kGlyphUtf8Bytes, and returns the number of bytes written.
// Async-signal-safe: no allocation, no locale.
std::size_t cp437_to_utf8(unsigned char b, char* out);

// The byte whose glyph is `cp` (as typed on a keyboard), or -1 when code page
// 437 has none. Byte 0 is never the answer; the blank is 32.
int cp437_from_unicode(char32_t cp);

}  // namespace pc
