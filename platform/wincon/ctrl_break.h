// Ctrl-C and Ctrl-Break in the console: the system calls the handler on a
// thread of its own; it only records the press and wakes the program's wait,
// which then ends the program on its own thread.
#pragma once

#include <windows.h>

namespace pc::ctrlbreak {

// Installs the handler; `wake` is set when Ctrl-C or Ctrl-Break comes.
bool install(HANDLE wake);
void uninstall();

// Whether Ctrl-C or Ctrl-Break has been pressed since install().
bool pressed();

// The handler as the system calls it: TRUE (handled) for Ctrl-C and
// Ctrl-Break, FALSE for the other events, which keep their default action.
BOOL WINAPI handler(DWORD event);

}  // namespace pc::ctrlbreak
