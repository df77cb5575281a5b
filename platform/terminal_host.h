// The program's real host: the terminal on standard input and output, drawn
// and read with ncursesw. This header is all the rest of the program sees of it.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace pc {

// Takes over the terminal: raw mode but for the terminal's signal
// characters, no echo, keypad, the screen cleared. Returns nullptr with the
// reason in `why` when standard input and output are not a usable terminal.
// Destroying the host restores the terminal, leaves the PC's last screen in
// view on it, and then writes the standard error text held meanwhile, each
// message on a line of its own.
//
// On end of input or a read error on the terminal any call of the host
// throws TerminalGone with status 2; on a signal whose default action ends
// the process (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGALRM ...) with
// that signal (status 128 plus its number). main catches it, destroys the
// host, which restores the terminal, and then calls end_by_signal.
std::unique_ptr<Host> open_terminal_host(std::string& why);

// Ends the process by `sig` with its default action, so that its parent sees
// the signal (a shell's loop stops only for a child that SIGINT ended). No
// core file is left: everything was put back in order first.
[[noreturn]] void end_by_signal(int sig);

}  // namespace pc
