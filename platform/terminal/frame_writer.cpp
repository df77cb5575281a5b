#include "platform/terminal/frame_writer.h"

#include "platform/terminal/render_row.h"

namespace pc {

namespace {

constexpr std::uint8_t kNormal = 0x07;

bool same(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

// The glyph of a cell's byte: never a control code, whatever the byte.
void append_glyph(std::string& out, std::uint8_t ch, bool utf8) {
  char glyph[3];
  out.append(glyph, render_glyph(ch, utf8, glyph));
}

// The terminal's cursor and attributes while a frame is written.
struct Pen {
  int row, col;  // -1: not known (after the last column, where terminals differ)
  std::uint8_t attr = kNormal;
};

// Gets the cursor to row, col: by writing again the unchanged cells in
// between when they are in the pen's attributes and take fewer bytes than
// the move, else by the move.
void go_to(int row, int col, const TerminalScreen& shown, const FrameCaps& caps, Pen& pen, std::string& out) {
  if (pen.row == row && pen.col == col) return;
  std::string move = caps.move(row, col);
  if (pen.row == row && pen.col >= 0 && pen.col < col) {
    std::string gap;
    bool plain = true;
    for (int c = pen.col; c < col && plain; ++c) {
      plain = shown.cells[row][c].attr == pen.attr;
      append_glyph(gap, shown.cells[row][c].ch, caps.utf8);
    }
    if (plain && gap.size() < move.size()) move = gap;
  }
  out += move;
  pen.row = row;
  pen.col = col;
}

void blank_screen(TerminalScreen& s, int rows, int cols) {
  s.rows = rows;
  s.cols = cols;
  for (auto& row : s.cells)
    for (Cell& cell : row) cell = Cell{};
  s.cursor_row = s.cursor_col = 0;
  s.known = true;
}

}  // namespace

void write_frame(const WantedScreen& wanted, TerminalScreen& shown, const FrameCaps& caps, std::string& out) {
  if (!shown.known || shown.rows != wanted.rows || shown.cols != wanted.cols) {
    out += caps.clear;
    blank_screen(shown, wanted.rows, wanted.cols);
  }
  if (shown.cursor_on && !wanted.cursor_on) out += caps.hide_cursor;
  Pen pen{shown.cursor_row, shown.cursor_col};
  for (int r = 0; r < wanted.rows; ++r) {
    for (int c = 0; c < wanted.cols; ++c) {
      Cell cell = wanted.cells[r][c];
      if (same(cell, shown.cells[r][c])) continue;
      // Such a terminal would scroll the whole screen: the cell stays as it is.
      if (caps.last_cell_scrolls && r == wanted.rows - 1 && c == wanted.cols - 1) continue;
      go_to(r, c, shown, caps, pen, out);
      if (cell.attr != pen.attr) {
        out += caps.style(cell.attr);
        pen.attr = cell.attr;
      }
      append_glyph(out, cell.ch, caps.utf8);
      shown.cells[r][c] = cell;
      if (++pen.col == wanted.cols) pen.row = pen.col = -1;
    }
  }
  if (pen.attr != kNormal) {
    out += caps.style(kNormal);
    pen.attr = kNormal;
  }
  if (wanted.cursor_on) {
    go_to(wanted.cursor_row, wanted.cursor_col, shown, caps, pen, out);
    if (!shown.cursor_on) out += caps.show_cursor;
  }
  shown.cursor_row = pen.row;
  shown.cursor_col = pen.col;
  shown.cursor_on = wanted.cursor_on;
}

bool scroll_frame(int rows, TerminalScreen& shown, const FrameCaps& caps, std::string& out) {
  const std::string& step = rows > 0 ? caps.scroll_up : caps.scroll_down;
  if (!shown.known || rows == 0 || step.empty()) return false;
  int n = rows > 0 ? rows : -rows;
  if (n >= shown.rows) return false;  // nothing would stay: a plain frame is as short
  out += caps.move(rows > 0 ? shown.rows - 1 : 0, 0);
  for (int i = 0; i < n; ++i) out += step;
  if (rows > 0) {
    for (int r = 0; r < shown.rows; ++r)
      for (int c = 0; c < shown.cols; ++c) shown.cells[r][c] = r + n < shown.rows ? shown.cells[r + n][c] : Cell{};
  } else {
    for (int r = shown.rows - 1; r >= 0; --r)
      for (int c = 0; c < shown.cols; ++c) shown.cells[r][c] = r - n >= 0 ? shown.cells[r - n][c] : Cell{};
  }
  // Whether a line feed also returns the carriage depends on the terminal's modes.
  shown.cursor_row = shown.cursor_col = -1;
  return true;
}

}  // namespace pc
