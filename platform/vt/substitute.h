// Plain ASCII stand-ins for the code page 437 glyphs, for a terminal whose
// locale cannot show Unicode.
#pragma once

#include <cstdint>

namespace pc {

// A printable ASCII character that looks like the byte's glyph.
char cp437_substitute(std::uint8_t byte);

}  // namespace pc
