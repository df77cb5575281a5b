#include "platform/wincon/wincon_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace pc {

namespace {

constexpr WORD kBlankAttr = 0x07;
constexpr DWORD kCursorSize = 25;  // percent of the cell: the PC's underline cursor

void write_text(HANDLE out, const std::wstring& text) {
  DWORD written = 0;
  if (!text.empty()) WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

bool WinconScreen::open() {
  if (!GetConsoleCursorInfo(out_, &saved_cursor_) || !read_window()) return false;
  // As many line feeds as the window has lines: what it showed scrolls up
  // into the history, and the window starts blank. The screen's place in the
  // buffer is fixed from then on, so that scrolling back through the history
  // never draws over it.
  write_text(out_, std::wstring(static_cast<std::size_t>(rows_), L'\n'));
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out_, &info)) return false;
  origin_ = COORD{info.srWindow.Left, info.srWindow.Top};
  return read_window();
}

void WinconScreen::close() {
  SetConsoleCursorInfo(out_, &saved_cursor_);
  if (!drawn_) return;
  int last = model_.notice() ? 1 : model_.rows().count - 1;
  SetConsoleCursorPosition(out_, COORD{0, static_cast<SHORT>(origin_.Y + last)});
  write_text(out_, L"\n");
}

// The window's size (not its place, which follows the sysop's scrolling);
// a new size redraws the whole screen, moved up if the buffer got shorter.
bool WinconScreen::read_window() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out_, &info)) return false;
  int cols = info.srWindow.Right - info.srWindow.Left + 1;
  int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (cols != cols_ || rows != rows_) model_.repaint();
  cols_ = cols;
  rows_ = rows;
  int top_limit = std::max(0, info.dwSize.Y - rows);
  if (origin_.Y > top_limit) {
    origin_.Y = static_cast<SHORT>(top_limit);
    model_.repaint();
  }
  return true;
}

bool WinconScreen::fits() {
  read_window();
  return window_fits(cols_, rows_);
}

void WinconScreen::clear_window() {
  DWORD done = 0;
  for (int row = 0; row < rows_; ++row) {
    COORD at{origin_.X, static_cast<SHORT>(origin_.Y + row)};
    auto n = static_cast<DWORD>(cols_);
    FillConsoleOutputCharacterW(out_, L' ', n, at, &done);
    FillConsoleOutputAttribute(out_, kBlankAttr, n, at, &done);
  }
}

void WinconScreen::show(const Video& video) {
  drawn_ = true;
  read_window();
  ShowStep step = model_.show(video, cols_, rows_);
  if (step.draw == ShowStep::Draw::kNothing) return;
  if (step.draw == ShowStep::Draw::kNotice) {
    draw_notice();
    return;
  }
  // A window that moved down the page is drawn afresh: the console's
  // buffer does not scroll under the screen.
  bool afresh = step.repaint || step.moved != 0;
  if (afresh) {
    clear_window();
    cursor_row_ = cursor_col_ = -1;
  }
  draw_cells(video, step.view.rows, afresh);
  place_cursor(step.view);
}

void WinconScreen::draw_notice() {
  clear_window();
  std::array<std::string, 2> notice = small_window_notice(cols_, rows_);
  std::string text = notice[0] + "\n" + notice[1];
  SetConsoleCursorPosition(out_, origin_);
  write_text(out_, std::wstring(text.begin(), text.end()));
  CONSOLE_CURSOR_INFO hidden{kCursorSize, FALSE};
  SetConsoleCursorInfo(out_, &hidden);
  cursor_visible_ = 0;
  cursor_row_ = cursor_col_ = -1;
}

// Writes the rectangle of the shown rows that differs from what they show.
void WinconScreen::draw_cells(const Video& video, RowWindow rows, bool afresh) {
  const Page& page = video.cells[video.active_page % kPages];
  int cols = video.cols > kMaxCols ? kMaxCols : video.cols;
  int last = rows.first + rows.count - 1;
  std::optional<CellRect> rect = afresh ? CellRect{rows.first, 0, last, cols - 1} : changed_rect(shown_, page, cols);
  if (!rect) return;
  rect->top = std::max(rect->top, rows.first);
  rect->bottom = std::min(rect->bottom, last);
  if (rect->top > rect->bottom) return;  // the change is on a row out of sight, drawn when it comes in
  int w = rect->right - rect->left + 1, h = rect->bottom - rect->top + 1;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(w * h));
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const Cell& cell = page[rect->top + r][rect->left + c];
      CHAR_INFO& out = cells[static_cast<std::size_t>(r * w + c)];
      out.Char.UnicodeChar = static_cast<WCHAR>(cp437_to_unicode(cell.ch));
      out.Attributes = cell.attr;
      shown_[rect->top + r][rect->left + c] = cell;
    }
  }
  int top = origin_.Y + rect->top - rows.first;
  SMALL_RECT region{static_cast<SHORT>(origin_.X + rect->left), static_cast<SHORT>(top),
                    static_cast<SHORT>(origin_.X + rect->right), static_cast<SHORT>(top + h - 1)};
  WriteConsoleOutputW(out_, cells.data(), COORD{static_cast<SHORT>(w), static_cast<SHORT>(h)}, COORD{0, 0},
                      &region);
}

void WinconScreen::place_cursor(const PageView& view) {
  bool visible = view.cursor_on;
  if (visible != (cursor_visible_ == 1)) {
    CONSOLE_CURSOR_INFO info{kCursorSize, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(out_, &info);
    cursor_visible_ = visible;
  }
  int row = view.cursor_row, col = view.cursor_col;
  if (!visible || (row == cursor_row_ && col == cursor_col_)) return;
  SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(origin_.X + col),
                                       static_cast<SHORT>(origin_.Y + row - view.rows.first)});
  cursor_row_ = row;
  cursor_col_ = col;
}

}  // namespace pc
