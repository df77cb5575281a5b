// Which of the PC's 25 rows a terminal of a given size shows. A terminal of
// 24 rows shows rows 1 to 24, or rows 2 to 25 while the cursor is on the
// last row, so that the row being typed on is always in sight.
#pragma once

#include <array>
#include <string>

namespace pc {

// The least terminal size that shows the PC's screen.
inline constexpr int kLeastCols = 80;
inline constexpr int kLeastRows = 24;

struct RowWindow {
  int first = 0;  // the PC row on the terminal's top row
  int count = 0;  // how many PC rows the terminal shows; 0 when it is too small
};

// The rows that a terminal of `cols` x `rows` shows of a page of `page_rows`
// rows whose cursor is on `cursor_row` (0-based; past the last row when the
// cursor is off the page).
RowWindow row_window(int cols, int rows, int page_rows, int cursor_row);

// The two lines shown instead of the page on a terminal of `cols` x `rows`
// that is too small for it.
std::array<std::string, 2> small_window_notice(int cols, int rows);

}  // namespace pc
