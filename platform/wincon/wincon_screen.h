// The PC's screen in the console window: the active page drawn at the
// window's top left corner with WriteConsoleOutputW (the code page 437
// glyphs as Unicode, the attribute byte as the console's attribute, which
// has the PC's layout), only the changed rectangle each time, and the
// hardware cursor as the console's cursor. As on a terminal, a window of 24
// rows shows the 24 rows around the cursor (row_window), and a smaller one
// shows a notice instead, until it is large enough (page_view).
//
// It draws on the console's own screen buffer, not on a new one: when the
// program ends the last screen simply stays where it is, with the shell's
// prompt below it, as it did on DOS; the lines before it scroll up first and
// stay in the console's history.
#pragma once

#include <windows.h>

#include "platform/page_view.h"
#include "platform/pc.h"
#include "platform/wincon/changed_rect.h"

namespace pc {

class WinconScreen {
 public:
  explicit WinconScreen(HANDLE out) : out_(out) {}

  // Saves the cursor's shape and scrolls the window's lines up out of view.
  bool open();

  // The cursor's shape restored and the cursor placed on the line below the
  // screen, where the shell and the program's messages go on.
  void close();

  // Brings the window up to date with the active page and its cursor, or
  // with the notice while it is too small.
  void show(const Video& video);

  // The window may have changed its size: the next show repaints everything.
  void refit() { model_.repaint(); }

  bool fits();

 private:
  bool read_window();
  void clear_window();
  void draw_notice();
  void draw_cells(const Video& video, RowWindow rows, bool afresh);
  void place_cursor(const PageView& view);

  HANDLE out_;
  CONSOLE_CURSOR_INFO saved_cursor_{};
  COORD origin_{0, 0};  // the buffer cell of the screen's top left corner
  int cols_ = 0, rows_ = 0;  // the window's size
  Page shown_{};     // the page's cells as drawn, for the rows of model_.rows()
  ScreenModel model_;  // the notice or which rows, and whether all is drawn afresh
  bool drawn_ = false;
  int cursor_row_ = -1, cursor_col_ = -1;
  int cursor_visible_ = -1;
};

}  // namespace pc
