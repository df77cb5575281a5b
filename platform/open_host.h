// The program's real host. Each host library defines open_host, and the build
// links the one of its platform: the terminal (platform/terminal/) on POSIX
// systems, the Windows console (platform/wincon/) on Windows. This header is
// all the rest of the program sees of either.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace pc {

// Takes over the terminal or console on standard input and output. Returns
// nullptr with the reason in `why` when they are not one the host can use.
// Destroying the host restores them as they were, leaves the PC's last
// screen in view with the cursor below it, and then writes the standard
// error text held meanwhile, each message on a line of its own.
//
// When the terminal or console goes away, or the sysop ends the program
// from it, any call of the host throws HostGone with the exit status:
//  - the terminal: 2 on end of input or a read error; on a signal whose
//    default action ends the process (SIGHUP, SIGTERM, SIGINT, SIGQUIT,
//    SIGUSR1, SIGALRM ...) 128 plus the signal's number, with the signal
//    named, for main to end by it (end_by_signal);
//  - the Windows console: 130 on Ctrl-C or Ctrl-Break, as a shell reports
//    SIGINT; 2, its message held for standard error, when the console can
//    no longer be read.
// main catches it and destroys the host, which restores the screen.
std::unique_ptr<Host> open_host(std::string& why);

// Ends the process by `sig` with its default action, so that its parent sees
// the signal (a shell's loop stops only for a child that SIGINT ended). No
// core file is left: everything was put back in order first. Windows has no
// such end for a parent to see: there the status 128 + sig says it.
[[noreturn]] void end_by_signal(int sig);

}  // namespace pc
