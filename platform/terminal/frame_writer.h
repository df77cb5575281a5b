// A frame for the terminal in one piece: the bytes that take the terminal
// from what it shows (the shadow) to the cells wanted, built in one buffer so
// that the whole update goes out in one write(2) (write_waiting), one packet over SSH.
// Curses flushes at every cursor move between rows; this writer uses the
// terminal's own control strings and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pc.h"

namespace pc {

// The terminal's control strings a frame is made of, from its terminfo
// entry (terminfo_frame_caps) or, in a test, written out by hand.
struct FrameCaps {
  std::function<std::string(int row, int col)> move;  // the cursor to a cell (cup), 0-based
  // From normal attributes to those of a cell attribute (sgr0, then bold,
  // reverse, colours); style(0x07) is normal: the terminal's own colours.
  std::function<std::string(std::uint8_t attr)> style;
  std::string clear;          // the screen blank in normal attributes, the cursor home
  std::string hide_cursor;    // civis
  std::string show_cursor;    // cnorm
  std::string scroll_up;      // ind: with the cursor on the bottom row, the screen moves up a row
  std::string scroll_down;    // ri: with the cursor on the top row, the screen moves down a row
  bool utf8 = false;          // glyphs as UTF-8; else as ASCII stand-ins
  bool last_cell_scrolls = false;  // writing the bottom right cell scrolls (am without xenl)
};

// What a terminal shows, or is to show: rows x cols cells and its cursor.
struct TerminalScreen {
  int rows = kRows;
  int cols = kMaxCols;
  Cell cells[kRows][kMaxCols];
  int cursor_row = 0;  // where the cursor is (shadow) or goes (wanted); -1 where unknown
  int cursor_col = 0;
  bool cursor_on = true;
  bool known = false;  // a shadow not known (at the start, after a resize) is cleared first
};

// The screen to show: rows x cols cells, row r at cells[r] (the rows of a
// page, or a screen's own), and where the cursor goes.
struct WantedScreen {
  const Cell (*cells)[kMaxCols];
  int rows, cols;
  int cursor_row, cursor_col;
  bool cursor_on;
};

inline WantedScreen wanted_of(const TerminalScreen& s) {
  return {s.cells, s.rows, s.cols, s.cursor_row, s.cursor_col, s.cursor_on};
}

// Appends to out what turns the terminal from `shown` into `wanted`, and
// makes `shown` the new state: only the cells that differ, cursor moves only
// where the cells written are not next to each other, attributes only where
// they change, and normal attributes again at the end. Nothing when nothing
// differs.
void write_frame(const WantedScreen& wanted, TerminalScreen& shown, const FrameCaps& caps, std::string& out);

// Scrolls the whole terminal by `rows` (up, the rows coming in at the bottom,
// when positive) and moves the shadow with it, so that the next frame writes
// only the rows that came in blank. False (nothing done) when the terminal
// cannot scroll so.
bool scroll_frame(int rows, TerminalScreen& shown, const FrameCaps& caps, std::string& out);

// The frame capabilities of the terminal that curses (or setupterm) set up.
FrameCaps terminfo_frame_caps(bool utf8);

}  // namespace pc
