#include "platform/terminal/display.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/terminal/keep_screen.h"
#include "platform/terminal/terminfo_string.h"
#include "platform/write_all.h"

namespace pc {

bool Display::open(std::string& why) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "standard input and output are not a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    why = "TERM is not set";
    return false;
  }
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    why = std::string("unknown terminal type \"") + term + "\"";
    return false;
  }
  set_term(screen_);
  if (terminfo_string("cup") == nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    why = std::string("terminal type \"") + term + "\" cannot place the cursor";
    return false;
  }
  const char* rmcup = terminfo_string("rmcup");
  rewrites_last_screen_ = rmcup != nullptr && *rmcup != '\0';
  raw();
  noecho();
  nonl();  // Enter stays 0Dh and Ctrl-J 0Ah
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);  // a paste must not hold back the screen
  scrollok(stdscr, FALSE);
  keep_signal_characters();
  // Curses' own first update: full-screen mode and the screen cleared. Every
  // frame after it is the Display's.
  erase();
  refresh();
  caps_ = terminfo_frame_caps(utf8_);
  keypad_transmit(true);
  repaint_ = true;
  notice_up_ = false;
  return true;
}

// Raw mode, but the terminal's interrupt, quit and suspend characters still
// signal, as in every terminal program. Saved as curses' program mode, so
// that curses sets it again after a stop.
void Display::keep_signal_characters() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

void Display::close(const Video* last) {
  if (screen_ == nullptr) return;
  // Without an alternate screen the page stays where it is: brought up to
  // date, with the shell's prompt to come right below its text.
  bool in_place = last != nullptr && !rewrites_last_screen_ && fits();
  if (in_place) show(*last);
  if (!shown_.cursor_on) send(caps_.show_cursor);
  keypad_transmit(false);
  endwin();
  if (in_place) place_cursor_below(last_text_row(*last) - window_.first);
  delscreen(screen_);
  screen_ = nullptr;
  if (last != nullptr && !in_place) keep_screen(*last, utf8_, STDOUT_FILENO);
}

// On the line below terminal row `row` (-1: the top line), scrolling the
// screen when that is past its bottom.
void Display::place_cursor_below(int row) {
  const char* cup = terminfo_string("cup");
  if (cup == nullptr) return;
  int line = row + 1;
  std::fputs(tiparm(cup, std::min(line, LINES - 1), 0), stdout);
  if (line >= LINES) std::fputs("\n", stdout);
  std::fflush(stdout);
}

void Display::suspend() {
  if (screen_ == nullptr) return;
  keypad_transmit(false);
  endwin();
}

void Display::resume() {
  if (screen_ == nullptr) return;
  refresh();  // back in full-screen mode
  keypad_transmit(true);
  refit();
}

void Display::refit() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  repaint_ = true;
  notice_up_ = false;
}

bool Display::fits() const { return window_fits(COLS, LINES); }

void Display::show(const Video& v) {
  PageView view = page_view(v, COLS, LINES);
  RowWindow w = view.rows;
  if (w.count == 0) {
    if (!notice_up_) draw_notice();
    repaint_ = true;
    return;
  }
  std::string frame = std::exchange(pending_, {});
  if (repaint_) {
    shown_.known = false;
  } else if (w.first != window_.first) {
    // The window moves only on a terminal of as many rows as it has: the
    // terminal's own scroll keeps the rows that stay in view.
    scroll_frame(w.first - window_.first, shown_, caps_, frame);
  }
  write_frame({&v.cells[view.page][w.first], w.count, v.cols, view.cursor_row - w.first, view.cursor_col,
               view.cursor_on},
              shown_, caps_, frame);
  window_ = w;
  repaint_ = false;
  notice_up_ = false;
  send(frame);
}

void Display::draw_notice() {
  std::array<std::string, 2> notice = small_window_notice(COLS, LINES);
  TerminalScreen wanted;
  wanted.rows = std::clamp(LINES, 1, kRows);
  wanted.cols = std::clamp(COLS, 1, kMaxCols);
  for (int r = 0; r < 2 && r < wanted.rows; ++r)
    for (int c = 0; c < static_cast<int>(notice[r].size()) && c < wanted.cols; ++c)
      wanted.cells[r][c].ch = static_cast<std::uint8_t>(notice[r][c]);
  wanted.cursor_on = false;
  shown_.known = false;
  std::string frame = std::exchange(pending_, {});
  write_frame(wanted_of(wanted), shown_, caps_, frame);
  notice_up_ = true;
  send(frame);
}

// The keypad's application mode, in which the keys send what the terminfo
// entry lists. Sent here rather than through curses' keypad(), whose key
// table only its own key reading would use: on, with the next frame (one
// always follows open and resume); off, at once, before curses ends.
void Display::keypad_transmit(bool on) {
  const char* s = terminfo_string(on ? "smkx" : "rmkx");
  if (s == nullptr) return;
  if (on) {
    pending_ += s;
  } else {
    send(s);
  }
}

// One frame, in one write. A terminal that takes no more is noticed where
// the host reads it.
void Display::send(const std::string& frame) {
  if (!frame.empty()) write_all(STDOUT_FILENO, frame.data(), frame.size());
}

void Display::ring() {
  if (screen_ != nullptr) beep();
}

std::string Display::reset_bytes() const {
  std::string out;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) {
    if (const char* s = terminfo_string(name)) out += s;
  }
  return out;
}

}  // namespace pc
