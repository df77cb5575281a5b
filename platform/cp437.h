// Code page 437, the PC's character set: what its screen shows for each byte.
#pragma once

#include <cstddef>
#include <string_view>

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

// The UTF-8 character at the front of some typed text, as code page 437 takes
// it: the rule for a terminal's keys and for the lines of appgen --plain.
struct TypedChar {
  enum Kind {
    Byte,        // `byte` is the character's code page 437 byte
    NotInCp437,  // a character `cp` that code page 437 lacks
    BrokenUtf8,  // no character: `used` bytes that UTF-8 does not allow
    Incomplete,  // the text ends inside a character: `used` bytes of it so far
  } kind = Byte;
  int byte = 0;
  char32_t cp = 0;
  std::size_t used = 0;
};

// Decodes the character at the front of `s` (not empty). A broken character
// uses its lead byte and the continuation bytes that came before the fault,
// or all of it when it is whole but overlong, a surrogate or beyond U+10FFFF.
TypedChar cp437_from_utf8(std::string_view s);

}  // namespace pc
