// The terminal's screen. Curses sets the terminal up and restores it; the
// Display keeps the one shadow of what the terminal shows, and each show()
// compares the PC's active page and cursor with it and sends only what
// differs, as one frame in one write. It also owns what the terminal shows
// around the page: the notice while the terminal is too small and the row
// window of a 24-row terminal (page_view), the redraw after a resize or a
// stop, and the last screen kept when it closes.
#pragma once

#include <termios.h>

#include <string>

#include "platform/page_view.h"
#include "platform/pc.h"
#include "platform/vt/caps.h"
#include "platform/vt/frame_writer.h"

struct screen;  // curses' SCREEN, seen only by display.cpp

namespace pc {

class Display {
 public:
  Display() = default;
  ~Display() { close(nullptr); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Full-screen mode on standard input and output, with the terminal's
  // signal characters kept; false with the reason when they are not a
  // terminal curses can drive. Every write waits for the terminal together
  // with `wake_fd` (the host's wake-up pipe): a signal breaks a frame off.
  bool open(int wake_fd, std::string& why);

  // The terminal as it was before open(): its modes and flags, curses' state
  // freed. With a page given, that page then stays in view on the
  // terminal's normal screen. A terminal that takes nothing for a while is
  // given up on (stalled()), so that this never hangs.
  void close(const Video* last);
  bool stalled() const { return stalled_; }

  // What the terminal's entry gives, once open.
  const Caps& caps() const { return caps_; }

  // Where the frames go, for the fatal-signal path.
  int out_fd() const { return out_fd_; }

  // The terminal's modes before open().
  const termios& shell_modes() const { return shell_modes_; }

  // The terminal as the shell had it, while the program is stopped; resume()
  // sets it up again and has the next show repaint everything.
  void suspend();
  void resume();

  // The terminal changed its size: take the new one, repaint at the next show.
  void refit();

  // The terminal is large enough to show the page (else the notice shows).
  bool fits() const;

  // Brings the terminal up to date with the active page and its cursor, or
  // with the notice while it is too small. Sends nothing when nothing changed.
  // False when a signal broke the frame off; the next show draws everything.
  bool show(const Video& video);

  void ring();

  // The locale's charset: the glyphs it lacks get ASCII stand-ins.
  const Charset& charset() const { return charset_; }

  // Leaving full-screen mode brings back the shell's screen (the terminal
  // has an alternate screen), so the last page has to be written again.
  bool rewrites_last_screen() const { return rewrites_last_screen_; }

  // The bytes that take the terminal out of full-screen mode, the cursor
  // shown: for every way out, the fatal-signal path too.
  std::string reset_bytes() const;

 private:
  bool open_output(std::string& why);
  void keep_signal_characters();
  bool draw_notice();
  std::string cursor_below(int row) const;
  void keypad_transmit(bool on);
  bool send_frame(const std::string& frame);
  bool send(const std::string& frame);
  void close_output();

  screen* screen_ = nullptr;
  termios shell_modes_{};
  termios program_modes_{};
  // Frames go out through a descriptor of the terminal's own, non-blocking,
  // so that no write sits in the kernel while a signal waits; curses keeps
  // standard output, made blocking meanwhile (its flags come back at close).
  int out_fd_ = -1;
  bool own_out_fd_ = false;
  int stdout_flags_ = -1;
  int wake_fd_ = -1;
  int stall_ms_ = -1;    // -1 while running: wait for the terminal as long as it takes
  bool stalled_ = false;
  bool cursor_unknown_ = false;  // a frame was cut off: its cursor state may not have arrived
  Charset charset_;
  bool rewrites_last_screen_ = false;
  Caps caps_;  // the entry's, read once at open
  std::string pending_;  // sent ahead of the next frame that arrives, in its write

  // What the terminal shows, by terminal row: page row model_.rows().first
  // + r is on row r. Rows past model_.rows().count are blank.
  TerminalScreen shown_;
  ScreenModel model_;  // the notice or which rows, and whether all is drawn afresh
};

}  // namespace pc
