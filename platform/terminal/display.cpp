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

#include "platform/cp437.h"
#include "platform/terminal/keep_screen.h"
#include "platform/terminal/substitute.h"

namespace pc {

namespace {

constexpr Cell kBlank{};

const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// BIOS colours number blue 1, green 2, red 4; ANSI numbers red 1, green 2, blue 4.
short ansi(int bios) { return static_cast<short>((bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2); }

// The curses attributes and colour pair of a cell attribute; 07h is the
// terminal's own default colours. alloc_pair keeps one pair per combination.
void style(std::uint8_t attr, bool colours, attr_t& attrs, int& pair) {
  attrs = A_NORMAL;
  pair = 0;
  if (attr == 0x07) return;
  int fg = attr & 0x0F, bg = attr >> 4 & 0x07;
  if (!colours) {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
    return;
  }
  bool bright = COLORS >= 16;
  if (!bright && (fg & 8)) attrs |= A_BOLD;
  pair = std::max(0, alloc_pair(ansi(fg & 7) + (bright ? (fg & 8) : 0), ansi(bg)));
}

bool same(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

}  // namespace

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
  if (capability("cup") == nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    why = std::string("terminal type \"") + term + "\" cannot place the cursor";
    return false;
  }
  const char* rmcup = capability("rmcup");
  rewrites_last_screen_ = rmcup != nullptr && *rmcup != '\0';
  raw();
  noecho();
  nonl();  // Enter stays 0Dh and Ctrl-J 0Ah
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  typeahead(-1);  // a paste must not hold back the screen
  scrollok(stdscr, FALSE);
  keep_signal_characters();
  colours_ = has_colors();
  if (colours_) {
    start_color();
    use_default_colors();
  }
  repaint_ = true;
  notice_up_ = false;
  cursor_state_ = -1;
  erase();
  refresh();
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
  set_cursor_visible(true);
  endwin();
  if (in_place) place_cursor_below(last_text_row(*last) - window_.first);
  delscreen(screen_);
  screen_ = nullptr;
  if (last != nullptr && !in_place) keep_screen(*last, utf8_, STDOUT_FILENO);
}

// On the line below terminal row `row` (-1: the top line), scrolling the
// screen when that is past its bottom.
void Display::place_cursor_below(int row) {
  const char* cup = capability("cup");
  if (cup == nullptr) return;
  int line = row + 1;
  std::fputs(tiparm(cup, std::min(line, LINES - 1), 0), stdout);
  if (line >= LINES) std::fputs("\n", stdout);
  std::fflush(stdout);
}

void Display::suspend() {
  if (screen_ != nullptr) endwin();
}

void Display::resume() {
  if (screen_ == nullptr) return;
  refresh();  // back in full-screen mode
  keypad(stdscr, TRUE);
  refit();
}

void Display::refit() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  repaint_ = true;
  notice_up_ = false;
  cursor_state_ = -1;
}

bool Display::fits() const { return row_window(COLS, LINES, kRows, 0).count > 0; }

void Display::show(const Video& v) {
  int page = v.active_page % kPages;
  int row = v.row[page], col = v.col[page];
  RowWindow w = row_window(COLS, LINES, kRows, row);
  if (w.count == 0) {
    if (!notice_up_) draw_notice();
    repaint_ = true;
    return;
  }
  if (page != shown_page_ || v.cols != shown_cols_ || w.count != window_.count) repaint_ = true;
  if (repaint_) {
    erase();
  } else if (w.first != window_.first) {
    scroll_shown(w.first - window_.first);
  }
  bool changed = repaint_;
  for (int r = 0; r < w.count; ++r) {
    for (int c = 0; c < v.cols; ++c) {
      Cell cell = v.cells[page][w.first + r][c];
      Cell& old = shown_[r][c];
      if (repaint_ || !same(cell, old)) {
        put_cell(r, c, cell);
        old = cell;
        changed = true;
      }
    }
  }
  bool on_page = row >= w.first && row < w.first + w.count && col < v.cols;
  int cursor_row = on_page ? row - w.first : -1, cursor_col = on_page ? col : -1;
  if (cursor_row != cursor_row_ || cursor_col != cursor_col_) changed = true;
  if (on_page) move(cursor_row, cursor_col);
  set_cursor_visible(on_page);
  cursor_row_ = cursor_row;
  cursor_col_ = cursor_col;
  window_ = w;
  shown_page_ = page;
  shown_cols_ = v.cols;
  repaint_ = false;
  notice_up_ = false;
  if (changed) flush();
}

// The row window moved by `rows` (down the page when positive): the shown
// rows move with it, so that only the rows coming into view differ; curses
// sends the move as one scroll of the terminal.
void Display::scroll_shown(int rows) {
  scrollok(stdscr, TRUE);
  wscrl(stdscr, rows);
  scrollok(stdscr, FALSE);
  int count = window_.count;
  if (rows > 0) {
    for (int r = 0; r < count; ++r)
      for (int c = 0; c < kMaxCols; ++c) shown_[r][c] = r + rows < count ? shown_[r + rows][c] : kBlank;
  } else {
    for (int r = count - 1; r >= 0; --r)
      for (int c = 0; c < kMaxCols; ++c) shown_[r][c] = r + rows >= 0 ? shown_[r + rows][c] : kBlank;
  }
}

void Display::put_cell(int row, int col, Cell cell) {
  attr_t attrs;
  int pair;
  style(cell.attr, colours_, attrs, pair);
  if (utf8_) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
    mvadd_wch(row, col, &cc);  // the bottom right cell reports an error, yet is drawn
  } else {
    mvaddch(row, col, static_cast<chtype>(static_cast<unsigned char>(cp437_substitute(cell.ch))) |
                          attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void Display::set_cursor_visible(bool on) {
  if (cursor_state_ == static_cast<int>(on)) return;
  curs_set(on ? 1 : 0);
  cursor_state_ = on;
}

void Display::draw_notice() {
  erase();
  char text[80];
  std::snprintf(text, sizeof text, "needs %dx%d, this terminal is %dx%d", kLeastCols, kLeastRows, COLS,
                LINES);
  mvaddnstr(0, 0, text, COLS);
  mvaddnstr(1, 0, "Enlarge the window, or press Ctrl-C to leave.", COLS);
  set_cursor_visible(false);
  cursor_row_ = cursor_col_ = -1;
  notice_up_ = true;
  flush();
}

// Everything this show changed goes to the terminal here, in one update.
void Display::flush() { refresh(); }

void Display::ring() {
  if (screen_ != nullptr) beep();
}

std::string Display::reset_bytes() const {
  std::string out;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) {
    if (const char* s = capability(name)) out += s;
  }
  return out;
}

}  // namespace pc
