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
// entry (terminal/terminfo_string.h) or, in a test, written out by hand. Only move,
// style and clear are needed; each of the others is a shortcut, left empty
// where the terminal has none, and used only where it takes fewer bytes.
struct FrameCaps {
  using Count = std::function<std::string(int n)>;
  std::function<std::string(int row, int col)> move;  // the cursor to a cell (cup), 0-based
  // From normal attributes to those of a cell attribute (sgr0, then bold,
  // reverse, colours); style(0x07) is normal: the terminal's own colours.
  std::function<std::string(std::uint8_t attr)> style;
  // From one cell attribute to another without going through normal (only
  // the colours that change), or "" where only style() can.
  std::function<std::string(std::uint8_t from, std::uint8_t to)> restyle;
  std::string clear;                 // the screen blank in normal attributes, the cursor home
  std::string hide_cursor;           // civis
  std::string show_cursor;           // cnorm
  std::string scroll_up;             // ind: with the cursor on the bottom row, the screen moves up a row
  std::string scroll_down;           // ri: with the cursor on the top row, the screen moves down a row
  Count scroll_up_n, scroll_down_n;  // indn, rin
  std::function<std::string(int top, int bottom)> scroll_region;  // csr; the cursor is lost after it
  std::string erase_line;                                         // el: from the cursor to the end of its row
  std::string erase_below;                                        // ed: from the cursor to the end of the screen
  Count erase_cells;                                              // ech: n cells from the cursor, which stays
  std::function<std::string(char ch, int n)> repeat;              // rep: an ASCII character n times
  std::string left, right, up, down;    // cub1, cuf1, cuu1, cud1 (never a newline that returns)
  Count left_n, right_n, up_n, down_n;  // cub, cuf, cuu, cud
  Count column, row;                    // hpa, vpa
  std::string line_start;               // cr
  std::string next_line;                // to the start of the next row (a line feed that returns)
  bool utf8 = false;                    // glyphs as UTF-8; else as ASCII stand-ins
  bool last_cell_scrolls = false;       // writing the bottom right cell scrolls (am without xenl)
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
// makes `shown` the new state, in the fewest bytes it finds: the diff of the
// cells, or the screen cleared first, or the rows that stay scrolled into
// place first; runs of blanks erased, runs of a character repeated, the
// shortest cursor moves, attributes only where they change, and normal
// attributes again at the end. Nothing when nothing differs. `terminal_rows`
// is the terminal's height, when it has more rows than the frame (0: as many).
void write_frame(const WantedScreen& wanted, TerminalScreen& shown, const FrameCaps& caps, std::string& out,
                 int terminal_rows = 0);

// Scrolls the whole terminal by `rows` (up, the rows coming in at the bottom,
// when positive) and moves the shadow with it, so that the next frame writes
// only the rows that came in blank. False (nothing done) when the terminal
// cannot scroll so.
bool scroll_frame(int rows, TerminalScreen& shown, const FrameCaps& caps, std::string& out);

}  // namespace pc
