// The program's real host: the terminal on standard input and output, drawn
// and read with ncursesw. This header is all the rest of the program sees of it.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace pc {

// Takes over the terminal: raw mode, no echo, keypad, the screen cleared.
// Returns nullptr with the reason in `why` when standard input and output are
// not a usable terminal. Destroying the host restores the terminal and then
// writes the standard error text held meanwhile.
//
// On end of input or a read error on the terminal any call of the host
// throws TerminalGone with status 2; on SIGHUP, SIGTERM, SIGINT or SIGQUIT
// with status 128 plus the signal's number. main catches it and destroys the
// host, which restores the terminal.
std::unique_ptr<Host> open_terminal_host(std::string& why);

}  // namespace pc
