// The frame writer's movement optimiser: the fewest bytes that take the
// cursor from one cell to another, of all the ways the terminal has (cup,
// hpa, vpa, the single steps and their counted forms, carriage return, line
// feed, or the cells in between written again), as curses' own does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vt/frame_caps.h"
#include "platform/vt/terminal_screen.h"

namespace pc {

// The terminal's cursor and attributes while a frame is written. A column of
// -1 is not known (after the last column, where terminals differ); a row of
// -1, neither is.
struct Pen {
  int row, col;
  std::uint8_t attr = 0x07;
};

// The bytes that take the cursor from the pen to row, col; the cells of
// `shown` are what the terminal shows, for writing them again in between.
std::string cursor_move(const Pen& pen, int row, int col, const TerminalScreen& shown, const FrameCaps& caps);

}  // namespace pc
