// The terminal's control strings that the frame writer makes its frames of.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/charset.h"

namespace pc {

// The terminal's control strings a frame is made of, from its terminfo
// entry (terminal/terminfo.h) or, in a test, written out by hand. Only move,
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
  std::string clear;                 // the screen blank in normal attributes, the cursor home; or none
  std::string hide_cursor;           // civis
  std::string show_cursor;           // cnorm
  std::string scroll_up;             // ind: with the cursor on the bottom row, the screen moves up a row
  std::string scroll_down;           // ri: with the cursor on the top row, the screen moves down a row
  Count scroll_up_n, scroll_down_n;  // indn, rin
  std::function<std::string(int top, int bottom)> scroll_region;  // csr; the cursor is lost after it
  std::string erase_line;                                         // el: from the cursor to the end of its row
  std::string erase_below;                                        // ed: from the cursor to the end of the screen
  Count erase_cells;                                              // ech: n cells from the cursor, which stays
  std::string left, right, up, down;    // cub1, cuf1, cuu1, cud1 (never a newline that returns)
  Count left_n, right_n, up_n, down_n;  // cub, cuf, cuu, cud
  Count column, row;                    // hpa, vpa
  std::string line_start;               // cr
  std::string next_line;                // to the start of the next row (a line feed that returns)
  Charset charset = Charset::ascii();   // the glyphs' charset; ASCII stand-ins for what it lacks
  bool last_cell_scrolls = false;       // writing the bottom right cell scrolls (am without xenl)
};

}  // namespace pc
