// The cells of a terminal's screen and its cursor: what it shows (the
// frame writer's shadow) and what it is to show.
#pragma once

#include "platform/pc.h"

namespace pc {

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

}  // namespace pc
