// Signals while the terminal is in full-screen mode. The handlers of the
// signals that end the program, stop it, continue it or resize its terminal
// only note what came and wake the host through a pipe; the host acts on it
// at its next call and leaves through its one way out. A crash signal (a bug)
// restores the terminal in the handler itself, with async-signal-safe calls
// only, and then dies as it would have.
#pragma once

#include <string_view>

#include "platform/charset.h"

struct termios;

namespace pc {
struct Video;
}

namespace pc::termsig {

struct Pending {
  int exit_signal = 0;  // a signal whose default action ends the process: end with 128 + it
  bool stop = false;    // SIGTSTP: restore the terminal and stop
  bool cont = false;    // SIGCONT: set the terminal up again and redraw
  bool resize = false;  // SIGWINCH
};

// Installs the handlers (keeping the ones they replace) and opens the wake
// pipe. Every signal whose default action ends the process is caught, but
// SIGKILL and SIGSTOP, which cannot be. A signal ignored when the program
// started stays ignored.
bool install();

// Puts back the handlers that install() replaced.
void uninstall();

// The read end of the wake pipe: readable once a signal has come.
int wake_fd();

// What has come since the last call; empties the pipe.
Pending take();

// What a crash signal puts back before the process dies: the bytes that end
// full-screen mode, the terminal's modes, then the last screen written again
// on the normal screen (when `last_screen` is given; it must outlive disarm())
// and the held standard error text. Cleared by disarm().
struct Restore {
  std::string_view reset_bytes;
  const termios* modes = nullptr;
  const Video* last_screen = nullptr;
  const Charset* charset = nullptr;  // the glyphs' charset; must outlive disarm()
  int out_fd = 1;  // where the frames go
};
void arm(const Restore& restore);
void disarm();

// Standard error text held while the screen is in full-screen mode, each
// message on a line of its own; written giving up on a standard error that
// takes nothing for stall_ms.
void hold_error(std::string_view text);
void write_held_error(int stall_ms);

// SIGTSTP with its default action, then the handler again once continued;
// returns at once when a SIGCONT has come since take(), which has then
// ended the stop already. Either way the caller sets the terminal up again.
void stop_now();

}  // namespace pc::termsig
