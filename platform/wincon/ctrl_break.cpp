/*
 * Carries a console break from the system's handler thread to the program through two atomics, a
 * flag and an event handle.
 */
#include "platform/wincon/ctrl_break.h"

#include <atomic>

namespace pc::ctrlbreak {

namespace {

std::atomic<bool> was_pressed{false};
std::atomic<HANDLE> wake_event{nullptr};

}  // namespace

BOOL WINAPI handler(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // Set before the event, so that a thread woken by it already finds pressed() true.
  was_pressed = true;
  if (HANDLE wake = wake_event.load()) SetEvent(wake);
  return TRUE;
}

bool install(HANDLE wake) {
  was_pressed = false;
  wake_event = wake;
  return SetConsoleCtrlHandler(handler, TRUE) != 0;
}

void uninstall() {
  SetConsoleCtrlHandler(handler, FALSE);
  wake_event = nullptr;
}

bool pressed() { return was_pressed.load(); }

}  // namespace pc::ctrlbreak
