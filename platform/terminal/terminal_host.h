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
// status 128 plus the signal's number. main catches it and destroys the
// host, which restores the terminal.
std::unique_ptr<Host> open_terminal_host(std::string& why);

}  // namespace pc
