#include "platform/page_view.h"

#include <algorithm>

namespace pc {

RowWindow row_window(int cols, int rows, int page_rows, int cursor_row) {
  if (cols < kLeastCols || rows < kLeastRows) return {};
  int count = std::min(rows, page_rows);
  // A short window follows the cursor down to the last row only: the rows
  // above it stay put until then, so that the screen moves as seldom as possible.
  int first = cursor_row >= count && cursor_row < page_rows ? cursor_row - count + 1 : 0;
  return {first, count};
}

bool window_fits(int cols, int rows) { return row_window(cols, rows, kRows, 0).count > 0; }

std::array<std::string, 2> small_window_notice(int cols, int rows) {
  return {"needs " + std::to_string(kLeastCols) + "x" + std::to_string(kLeastRows) + ", this terminal is " +
              std::to_string(cols) + "x" + std::to_string(rows),
          "Enlarge the window, or press Ctrl-C to leave."};
}

PageView page_view(const Video& video, int cols, int rows) {
  PageView v;
  v.page = video.active_page % kPages;
  v.cursor_row = video.row[v.page];
  v.cursor_col = video.col[v.page];
  v.rows = row_window(cols, rows, kRows, v.cursor_row);
  // A cursor off the page (or out of sight) is hidden, as the PC shows none there.
  v.cursor_on = v.cursor_row >= v.rows.first && v.cursor_row < v.rows.first + v.rows.count &&
                v.cursor_col < video.cols;
  return v;
}

ShowStep ScreenModel::show(const Video& video, int cols, int rows) {
  ShowStep step;
  step.view = page_view(video, cols, rows);
  const RowWindow w = step.view.rows;
  if (w.count == 0) {
    step.draw = notice_ && !repaint_ ? ShowStep::Draw::kNothing : ShowStep::Draw::kNotice;
    notice_ = true;
    repaint_ = false;
    return step;
  }
  step.draw = ShowStep::Draw::kPage;
  step.repaint = repaint_ || notice_ || w.count != rows_.count;
  step.moved = step.repaint ? 0 : w.first - rows_.first;
  rows_ = w;
  repaint_ = false;
  notice_ = false;
  return step;
}

}  // namespace pc
