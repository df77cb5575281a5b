// What a window (a terminal, a console window) of a given size shows of the
// PC's active page, decided once for both screen hosts: which rows are in
// view, whether the cursor shows, and the notice that stands in for the page
// while the window is too small. A window of 24 rows shows rows 1 to 24, or
// rows 2 to 25 while the cursor is on the last row, so that the row being
// typed on is always in sight.
#pragma once

#include <array>
#include <string>

#include "platform/pc.h"

namespace pc {

// The least window size that shows the PC's screen.
inline constexpr int kLeastCols = 80;
inline constexpr int kLeastRows = 24;

struct RowWindow {
  int first = 0;  // the PC row on the window's top row
  int count = 0;  // how many PC rows the window shows; 0 when it is too small
};

// The rows that a window of `cols` x `rows` shows of a page of `page_rows`
// rows whose cursor is on `cursor_row` (0-based; past the last row when the
// cursor is off the page).
RowWindow row_window(int cols, int rows, int page_rows, int cursor_row);

// A window of `cols` x `rows` is large enough to show the page.
bool window_fits(int cols, int rows);

// The two lines shown instead of the page on a window of `cols` x `rows`
// that is too small for it.
std::array<std::string, 2> small_window_notice(int cols, int rows);

// The active page as a window of a given size shows it.
struct PageView {
  int page = 0;        // the active page
  RowWindow rows;      // rows.count 0: the window is too small, the notice shows
  int cursor_row = 0;  // the page's cursor, on the page
  int cursor_col = 0;
  bool cursor_on = false;  // the cursor is on a row in view and within the page's columns
};

PageView page_view(const Video& video, int cols, int rows);

// What a screen host draws at a show.
struct ShowStep {
  enum class Draw {
    kNothing,  // the notice stands, as it is shown
    kNotice,   // the notice, drawn afresh on a blank window
    kPage,     // the rows of view.rows, and the cursor where view says
  };
  Draw draw = Draw::kNothing;
  PageView view;
  bool repaint = false;  // kPage: the whole window drawn afresh (the first show, a resize, a
                         // stop, after the notice, or what was sent did not all arrive)
  int moved = 0;         // kPage without repaint: how many rows further down the page the
                         // window now starts (a screen that can scroll keeps the rows in view)
};

// A screen between two shows, the same for the terminal and the console:
// whether it shows the notice or which rows, and whether it is to be drawn
// afresh. Each show asks it what to draw, and it takes that as drawn.
class ScreenModel {
 public:
  ShowStep show(const Video& video, int cols, int rows);

  // The next show draws the whole window afresh, the notice too.
  void repaint() { repaint_ = true; }

  bool notice() const { return notice_; }  // the notice is what was last drawn
  RowWindow rows() const { return rows_; }  // the rows of the last page drawn

 private:
  bool repaint_ = true;
  bool notice_ = false;
  RowWindow rows_{};
};

}  // namespace pc
