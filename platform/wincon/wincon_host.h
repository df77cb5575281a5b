// The program's real host on Windows: the console window that it runs in,
// read and drawn with the console API. This header is all the rest of the
// program sees of it.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace pc {

// Takes over the console: its input and output modes, the cursor, Ctrl-C.
// Returns nullptr with the reason in `why` when standard input and output
// are not a console. Destroying the host restores the console as it was,
// leaves the last screen in place with the cursor below it, and then writes
// the standard error text held meanwhile.
//
// Ctrl-C and Ctrl-Break end the program without writing APP.TXT: the host's
// next call throws TerminalGone with status 130, as a shell reports SIGINT.
// A console that can no longer be read throws TerminalGone with status 2,
// its message held for standard error.
std::unique_ptr<Host> open_console_host(std::string& why);

}  // namespace pc
