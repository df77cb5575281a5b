#include "platform/page_view.h"

#include <algorithm>

namespace pc {

RowWindow row_window(int cols, int rows, int page_rows, int cursor_row) {
  if (cols < kLeastCols || rows < kLeastRows) return {};
  int count = std::min(rows, page_rows);
  // A short terminal follows the cursor down to the last row only: the rows
  // above it stay put until then, so that the screen moves as seldom as possible.
  int first = cursor_row >= count && cursor_row < page_rows ? cursor_row - count + 1 : 0;
  return {first, count};
}

std::array<std::string, 2> small_window_notice(int cols, int rows) {
  return {"needs " + std::to_string(kLeastCols) + "x" + std::to_string(kLeastRows) + ", this terminal is " +
              std::to_string(cols) + "x" + std::to_string(rows),
          "Enlarge the window, or press Ctrl-C to leave."};
}

}  // namespace pc
