// Code page 437, the PC's character set: what its screen shows for each byte.
#pragma once

namespace pc {

// The Unicode character of byte b as a PC's text screen shows it: the glyphs
// of the control bytes 1 to 31 and 127 included. Byte 0 shows blank (U+0020).
char32_t cp437_to_unicode(unsigned char b);

// The byte whose glyph is `cp` (as typed on a keyboard), or -1 when code page
// 437 has none. Byte 0 is never the answer; the blank is 32.
int cp437_from_unicode(char32_t cp);

}  // namespace pc
