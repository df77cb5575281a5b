// Signals while the terminal is in full-screen mode. The handlers only note
// what came and wake the host through a pipe; the host acts on it at its next
// call. A fatal signal (a bug) restores the terminal in the handler itself,
// with async-signal-safe calls only, and then dies as it would have.
#pragma once

#include <string>
#include <string_view>

struct termios;

namespace pc::termsig {

struct Pending {
  int exit_signal = 0;  // SIGHUP, SIGTERM, SIGINT or SIGQUIT: end with 128 + it
  bool stop = false;    // SIGTSTP: restore the terminal and stop
  bool cont = false;    // SIGCONT: set the terminal up again and redraw
  bool resize = false;  // SIGWINCH
};

// Installs the handlers (keeping the ones they replace) and opens the wake pipe.
bool install();

// Puts back the handlers that install() replaced.
void uninstall();

// The read end of the wake pipe: readable once a signal has come.
int wake_fd();

// What has come since the last call; empties the pipe.
Pending take();

// What a fatal signal writes to the terminal and the terminal modes it sets
// back, before the process dies. Cleared by disarm().
void arm(std::string_view reset_bytes, const termios& saved);
void disarm();

// The standard error text held while the screen is in full-screen mode.
void hold_error(std::string_view text);
void write_held_error();

// SIGTSTP with its default action, then the handler again once continued.
void stop_now();

}  // namespace pc::termsig
