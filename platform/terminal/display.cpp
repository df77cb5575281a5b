#include "platform/terminal/display.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/terminal/substitute.h"

namespace pc::display {

namespace {

SCREEN* screen = nullptr;
bool utf8_locale = false;
bool colours = false;

// What the terminal shows now, so that a draw touches only changed cells.
Cell shown[kRows][kMaxCols];
bool repaint = true;  // the next draw writes every cell
bool notice_up = false;
int drawn_row = -1, drawn_col = -1;  // the cursor as last drawn
int drawn_page = -1;
int drawn_cols = -1;
int cursor_state = -1;

short pair_of[128];
short next_pair = 1;

const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// BIOS colours number blue 1, green 2, red 4; ANSI numbers red 1, green 2, blue 4.
short ansi(int bios) { return static_cast<short>((bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2); }

// The curses attributes and colour pair of a cell attribute; 07h is the
// terminal's own default colours.
void style(std::uint8_t attr, attr_t& attrs, short& pair) {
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
  short& p = pair_of[attr & 0x7F];
  if (p == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, static_cast<short>(ansi(fg & 7) + (bright ? (fg & 8) : 0)), ansi(bg));
    p = next_pair++;
  }
  pair = p;
}

void put_cell(int row, int col, Cell cell) {
  attr_t attrs;
  short pair;
  style(cell.attr, attrs, pair);
  if (utf8_locale) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);  // the bottom right cell reports an error, yet is drawn
  } else {
    mvaddch(row, col, static_cast<chtype>(static_cast<unsigned char>(cp437_substitute(cell.ch))) |
                          attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void set_cursor_visible(bool on) {
  if (cursor_state == static_cast<int>(on)) return;
  curs_set(on ? 1 : 0);
  cursor_state = on;
}

void draw_notice() {
  erase();
  char text[80];
  std::snprintf(text, sizeof text, "needs 80x25, this terminal is %dx%d", COLS, LINES);
  mvaddnstr(0, 0, text, COLS);
  set_cursor_visible(false);
  refresh();
  notice_up = true;
}

}  // namespace

bool open(std::string& why) {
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
  utf8_locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    why = std::string("unknown terminal type \"") + term + "\"";
    return false;
  }
  set_term(screen);
  if (capability("cup") == nullptr) {
    endwin();
    delscreen(screen);
    screen = nullptr;
    why = std::string("terminal type \"") + term + "\" cannot place the cursor";
    return false;
  }
  raw();
  noecho();
  nonl();  // Enter stays 0Dh and Ctrl-J 0Ah
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  typeahead(-1);  // a paste must not hold back the screen
  scrollok(stdscr, FALSE);
  colours = has_colors();
  if (colours) {
    start_color();
    use_default_colors();
  }
  std::memset(pair_of, 0, sizeof pair_of);
  next_pair = 1;
  repaint = true;
  notice_up = false;
  cursor_state = -1;
  erase();
  refresh();
  return true;
}

void close() {
  if (screen == nullptr) return;
  set_cursor_visible(true);
  endwin();
  delscreen(screen);
  screen = nullptr;
}

void suspend() {
  if (screen != nullptr) endwin();
}

void resume() {
  if (screen == nullptr) return;
  refresh();  // back in full-screen mode
  keypad(stdscr, TRUE);
  refit();
}

void refit() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  repaint = true;
  notice_up = false;
  cursor_state = -1;
}

bool fits() { return LINES >= kRows && COLS >= kMaxCols; }

void draw(const Video& v) {
  if (!fits()) {
    if (!notice_up) draw_notice();
    repaint = true;
    return;
  }
  int page = v.active_page % kPages;
  if (page != drawn_page || v.cols != drawn_cols) repaint = true;
  if (repaint) erase();
  bool changed = repaint;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < v.cols; ++c) {
      Cell cell = v.cells[page][r][c];
      Cell& old = shown[r][c];
      if (repaint || cell.ch != old.ch || cell.attr != old.attr) {
        put_cell(r, c, cell);
        old = cell;
        changed = true;
      }
    }
  }
  int row = v.row[page], col = v.col[page];
  if (!changed && row == drawn_row && col == drawn_col) return;  // the terminal shows it all already
  drawn_row = row;
  drawn_col = col;
  bool on_page = row < kRows && col < v.cols;
  if (on_page) move(row, col);
  set_cursor_visible(on_page);
  refresh();
  repaint = false;
  notice_up = false;
  drawn_page = page;
  drawn_cols = v.cols;
}

void ring() {
  if (screen != nullptr) beep();
}

bool utf8() { return utf8_locale; }

std::string reset_bytes() {
  std::string out;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) {
    if (const char* s = capability(name)) out += s;
  }
  return out;
}

std::vector<KnownSequence> known_keys() {
  struct Cap {
    const char* name;
    Key key;
    int mods;
  };
  static constexpr Cap kCaps[] = {
      {"kcuu1", Key::Up, 0},    {"kcud1", Key::Down, 0},  {"kcub1", Key::Left, 0},
      {"kcuf1", Key::Right, 0}, {"khome", Key::Home, 0},  {"kend", Key::End, 0},
      {"kpp", Key::PgUp, 0},    {"knp", Key::PgDn, 0},    {"kich1", Key::Ins, 0},
      {"kdch1", Key::Del, 0},   {"kf1", Key::F1, 0},      {"kf2", Key::F2, 0},
      {"kf3", Key::F3, 0},      {"kf4", Key::F4, 0},      {"kf5", Key::F5, 0},
      {"kf6", Key::F6, 0},      {"kf7", Key::F7, 0},      {"kf8", Key::F8, 0},
      {"kf9", Key::F9, 0},      {"kf10", Key::F10, 0},    {"kcbt", Key::Tab, kShift},
      {"kent", Key::Enter, 0},  {"kLFT", Key::Left, kShift}, {"kRIT", Key::Right, kShift},
      {"kHOM", Key::Home, kShift}, {"kEND", Key::End, kShift}, {"kIC", Key::Ins, kShift},
      {"kDC", Key::Del, kShift}, {"kNXT", Key::PgDn, kShift}, {"kPRV", Key::PgUp, kShift},
      {"ka1", Key::Home, 0},    {"ka3", Key::PgUp, 0},    {"kc1", Key::End, 0},
      {"kc3", Key::PgDn, 0},
  };
  std::vector<KnownSequence> out;
  for (const Cap& cap : kCaps) {
    const char* s = capability(cap.name);
    // Only escape sequences: single bytes (kbs and the like) are decoded as characters.
    if (s != nullptr && s[0] == '\x1b' && s[1] != '\0') out.push_back({s, cap.key, cap.mods});
  }
  return out;
}

}  // namespace pc::display
