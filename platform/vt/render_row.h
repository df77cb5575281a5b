// The PC's cells as terminal text: each glyph for the frame writer's frames,
// and a whole row for the screen kept in the terminal after the program
// ends. Async-signal-safe (no allocation, no locale), so that a fatal
// signal's handler can use it too.
#pragma once

#include <cstddef>

#include "platform/charset.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace pc {

// Room for one row of 80 cells at up to three bytes of UTF-8 each.
inline constexpr std::size_t kRenderedRowBytes = kGlyphUtf8Bytes * kMaxCols;

// Writes the glyph of one cell's byte to `out` (room for three bytes) in the
// terminal's charset, or its ASCII stand-in where the charset has none, and
// returns the number of bytes written.
std::size_t render_glyph(std::uint8_t ch, const Charset& charset, char* out);

// Writes the glyphs of `cols` cells to `out` (at least kRenderedRowBytes),
// as render_glyph does, without the trailing blanks, and returns the number
// of bytes written. No attributes, no line end.
std::size_t render_row(const Cell* cells, int cols, const Charset& charset, char* out);

}  // namespace pc
