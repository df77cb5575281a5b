#include "platform/terminal/display.h"

#include <fcntl.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/terminal/terminfo.h"
#include "platform/terminal/wait_write.h"
#include "platform/vt/keep_screen.h"

namespace pc {

namespace {

// The value of TERM as a message shows it: quoted, with control bytes, the
// quote, the backslash and bytes past ASCII as escapes, so that a strange
// value cannot drive the terminal it is printed on.
std::string quoted(const char* value) {
  std::string out = "\"";
  for (const char* p = value; *p != '\0'; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

// Why curses could not set up the terminal. Its errno is that of the last
// place it looked in, so a descriptor is tried here: none free is the
// reason, else the type is unknown.
std::string curses_failure(const char* term) {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd < 0 && (errno == EMFILE || errno == ENFILE))
    return std::string("cannot set up the terminal: ") + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return "unknown terminal type " + quoted(term);
}

}  // namespace

bool Display::open(int wake_fd, std::string& why) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "standard input and output are not a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    why = "TERM is not set";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &shell_modes_) != 0) {
    why = "standard input and output are not a terminal";
    return false;
  }
  wake_fd_ = wake_fd;
  stall_ms_ = -1;
  stalled_ = false;
  if (!open_output(why)) return false;
  std::setlocale(LC_CTYPE, "");
  charset_ = locale_charset();
  // The terminal's own size, not LINES and COLUMNS left in the environment.
  use_env(FALSE);
  use_tioctl(TRUE);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    why = curses_failure(term);
    close_output();
    return false;
  }
  set_term(screen_);
  if (!terminfo_has("cup")) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    close_output();
    why = "terminal type " + quoted(term) + " has no cursor addressing, which the screens need";
    return false;
  }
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
  termios modes{};
  bool newline_returns = tcgetattr(STDOUT_FILENO, &modes) != 0 || ((modes.c_oflag & OPOST) && (modes.c_oflag & ONLCR));
  caps_ = terminfo_caps(charset_, newline_returns);
  rewrites_last_screen_ = !caps_.leave_screen.empty();
  keypad_transmit(true);
  model_ = ScreenModel{};
  return true;
}

// Standard output blocking for curses (a program before may have left it
// non-blocking, and curses would lose what the terminal cannot take at once),
// and a descriptor of the terminal's own for the frames, non-blocking, so
// that the shell's stays as it was. Where the terminal cannot be opened
// again, the frames go to standard output, still waited for with poll.
bool Display::open_output(std::string& why) {
  stdout_flags_ = fcntl(STDOUT_FILENO, F_GETFL);
  if (stdout_flags_ == -1) {
    why = std::string("standard output: ") + std::strerror(errno);
    return false;
  }
  if (stdout_flags_ & O_NONBLOCK) fcntl(STDOUT_FILENO, F_SETFL, stdout_flags_ & ~O_NONBLOCK);
  out_fd_ = STDOUT_FILENO;
  own_out_fd_ = false;
  if (const char* name = ttyname(STDOUT_FILENO)) {
    int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      out_fd_ = fd;
      own_out_fd_ = true;
    }
  }
  return true;
}

void Display::close_output() {
  if (own_out_fd_) ::close(out_fd_);
  own_out_fd_ = false;
  out_fd_ = -1;
  if (stdout_flags_ != -1) fcntl(STDOUT_FILENO, F_SETFL, stdout_flags_);
  stdout_flags_ = -1;
}

// Raw mode, but the terminal's interrupt, quit and suspend characters still
// signal, as in every terminal program. Kept, to be set again after a stop.
void Display::keep_signal_characters() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
  program_modes_ = modes;
}

// The way out is the Display's own, not curses' endwin, whose writes and
// mode change would wait for a terminal that never drains: the cursor shown,
// the keypad and full-screen mode ended in one write that gives up on a
// stalled terminal, and the modes put back at once (TCSANOW).
void Display::close(const Video* last) {
  if (screen_ == nullptr) return;
  stall_ms_ = kRestoreStallMs;
  wake_fd_ = -1;  // a second signal must not cut the restore short
  pending_.clear();
  // Without an alternate screen the page stays where it is: brought up to
  // date, with the shell's prompt to come right below its text.
  bool in_place = last != nullptr && !rewrites_last_screen_ && fits();
  if (in_place) show(*last);
  send(reset_bytes());
  // The shell's modes first: they turn the line feeds below into new lines.
  tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes_);
  if (in_place) send(cursor_below(last_text_row(*last) - model_.rows().first));
  if (last != nullptr && !in_place) send(kept_screen(*last, charset_));
  delscreen(screen_);
  screen_ = nullptr;
  close_output();
}

// On the line below terminal row `row` (-1: the top line), scrolling the
// screen when that is past its bottom.
std::string Display::cursor_below(int row) const {
  if (!caps_.frame.move) return {};
  int line = row + 1;
  std::string out = caps_.frame.move(std::min(line, LINES - 1), 0);
  if (line >= LINES) out += "\n";
  return out;
}

// The terminal as the shell had it, while the program is stopped. Bounded
// as the restore at exit, and not cut short by a signal (the host sees to
// it after the stop): a terminal that takes nothing must not hold Ctrl-Z.
// The next show after resume() draws everything, whatever arrived.
void Display::suspend() {
  if (screen_ == nullptr) return;
  pending_.clear();
  std::string reset = reset_bytes();
  if (write_waiting(out_fd_, reset.data(), reset.size(), -1, kRestoreStallMs) != Written::All)
    cursor_unknown_ = true;
  shown_.cursor_on = true;
  tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes_);
}

void Display::resume() {
  if (screen_ == nullptr) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &program_modes_);
  pending_ += caps_.enter_screen;
  keypad_transmit(true);
  refit();
}

void Display::refit() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  model_.repaint();
}

bool Display::fits() const { return window_fits(COLS, LINES); }

bool Display::show(const Video& v) {
  ShowStep step = model_.show(v, COLS, LINES);
  if (step.draw == ShowStep::Draw::kNothing) return true;
  if (step.draw == ShowStep::Draw::kNotice) return draw_notice();
  const PageView& view = step.view;
  RowWindow w = view.rows;
  std::string frame = pending_;
  if (step.repaint) {
    shown_.known = false;
  } else if (step.moved != 0) {
    // The window moves only on a terminal of as many rows as it has: the
    // terminal's own scroll keeps the rows that stay in view.
    scroll_frame(step.moved, shown_, caps_.frame, frame);
  }
  if (std::exchange(cursor_unknown_, false)) shown_.cursor_on = !view.cursor_on;  // so the frame sets it
  write_frame({&v.cells[view.page][w.first], w.count, v.cols, view.cursor_row - w.first, view.cursor_col,
               view.cursor_on},
              shown_, caps_.frame, frame, LINES);
  return send_frame(frame);
}

bool Display::draw_notice() {
  std::array<std::string, 2> notice = small_window_notice(COLS, LINES);
  TerminalScreen wanted;
  wanted.rows = std::clamp(LINES, 1, kRows);
  wanted.cols = std::clamp(COLS, 1, kMaxCols);
  for (int r = 0; r < 2 && r < wanted.rows; ++r)
    for (int c = 0; c < static_cast<int>(notice[r].size()) && c < wanted.cols; ++c)
      wanted.cells[r][c].ch = static_cast<std::uint8_t>(notice[r][c]);
  wanted.cursor_on = false;
  shown_.known = false;
  if (std::exchange(cursor_unknown_, false)) shown_.cursor_on = true;
  std::string frame = pending_;
  write_frame(wanted_of(wanted), shown_, caps_.frame, frame, LINES);
  return send_frame(frame);
}

// The keypad's application mode, in which the keys send what the terminfo
// entry lists. Sent here rather than through curses' keypad(), whose key
// table only its own key reading would use: on, with the next frame (one
// always follows open and resume); off, at once, before curses ends.
void Display::keypad_transmit(bool on) {
  const std::string& s = on ? caps_.keypad_on : caps_.keypad_off;
  if (s.empty()) return;
  if (on) {
    pending_ += s;
  } else {
    send(s);
  }
}

// A frame with what was sent ahead of it (full-screen mode and the keypad
// after a stop): kept for the next frame until a frame is not broken off,
// so that a signal during the redraw cannot leave the page on the normal
// screen.
bool Display::send_frame(const std::string& frame) {
  if (!send(frame)) return false;
  pending_.clear();
  return true;
}

// One frame, in one write, waited for with the wake-up pipe. A frame that
// did not arrive whole leaves the shadow unknown, so that the next show
// draws everything; false when a signal broke it off (the host sees to the
// signal). A terminal that is gone is noticed where the host reads it.
bool Display::send(const std::string& frame) {
  if (frame.empty() || stalled_) return true;
  Written w = write_waiting(out_fd_, frame.data(), frame.size(), wake_fd_, stall_ms_);
  if (w == Written::All) return true;
  model_.repaint();
  shown_.known = false;
  cursor_unknown_ = true;
  if (w == Written::Stalled) stalled_ = true;
  return w != Written::Woken;
}

// The terminal's bell (or its visible bell), at once.
void Display::ring() {
  if (screen_ == nullptr) return;
  send(caps_.ring);
}

std::string Display::reset_bytes() const { return pc::reset_bytes(caps_); }

}  // namespace pc
