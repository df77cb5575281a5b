#include "platform/vt/cursor_move.h"

#include <optional>

#include "platform/vt/render_row.h"

namespace pc {

namespace {

using Way = std::optional<std::string>;

void keep_shorter(Way& best, Way candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

Way repeated(const std::string& step, int n) {
  if (step.empty()) return std::nullopt;
  std::string s;
  for (int i = 0; i < n; ++i) s += step;
  return s;
}

Way counted(const FrameCaps::Count& step, int n) {
  if (!step) return std::nullopt;
  return step(n);
}

// Columns from..to-1 of the row written again, when they are all in the pen's attributes.
Way written_again(int row, int from, int to, const Pen& pen, const TerminalScreen& shown, const FrameCaps& caps) {
  std::string s;
  char glyph[3];
  for (int c = from; c < to; ++c) {
    const Cell& cell = shown.cells[row][c];
    if (cell.attr != pen.attr) return std::nullopt;
    s.append(glyph, render_glyph(cell.ch, caps.charset, glyph));
  }
  return s;
}

// Along the row from column `from` to `to`; `returned` leaves out the carriage return.
Way along_row(int row, int from, int to, const Pen& pen, const TerminalScreen& shown, const FrameCaps& caps,
              bool returned = false) {
  if (from == to) return std::string();
  Way best;
  if (to < from) {
    keep_shorter(best, repeated(caps.left, from - to));
    keep_shorter(best, counted(caps.left_n, from - to));
  }
  if (to > from) {
    keep_shorter(best, repeated(caps.right, to - from));
    keep_shorter(best, counted(caps.right_n, to - from));
    keep_shorter(best, written_again(row, from, to, pen, shown, caps));
  }
  keep_shorter(best, counted(caps.column, to));
  if (!returned && from != 0 && !caps.line_start.empty()) {
    Way rest = along_row(row, 0, to, pen, shown, caps, true);
    if (rest) keep_shorter(best, caps.line_start + *rest);
  }
  return best;
}

}  // namespace

std::string cursor_move(const Pen& pen, int row, int col, const TerminalScreen& shown, const FrameCaps& caps) {
  Way best = caps.move(row, col);
  if (pen.row < 0) return *best;
  if (pen.col < 0) {
    // After the last column terminals differ on what a move does, but a
    // carriage return brings every one to the row's start.
    if (caps.line_start.empty()) return *best;
    Pen returned = pen;
    returned.col = 0;
    keep_shorter(best, caps.line_start + cursor_move(returned, row, col, shown, caps));
    return *best;
  }
  // Each way to the row, and the column it leaves the cursor in.
  struct Vertical {
    Way bytes;
    int col;
  };
  Vertical verticals[4];
  int n = 0;
  int rows = row - pen.row;
  if (rows == 0) {
    verticals[n++] = {std::string(), pen.col};
  } else {
    Way step;
    if (rows > 0) {
      keep_shorter(step, repeated(caps.down, rows));
      keep_shorter(step, counted(caps.down_n, rows));
      verticals[n++] = {repeated(caps.next_line, rows), 0};
    } else {
      keep_shorter(step, repeated(caps.up, -rows));
      keep_shorter(step, counted(caps.up_n, -rows));
    }
    keep_shorter(step, counted(caps.row, row));
    verticals[n++] = {step, pen.col};
  }
  for (int i = 0; i < n; ++i) {
    if (!verticals[i].bytes || verticals[i].bytes->size() >= best->size()) continue;
    Way across = along_row(row, verticals[i].col, col, pen, shown, caps);
    if (across) keep_shorter(best, *verticals[i].bytes + *across);
  }
  return *best;
}

}  // namespace pc
