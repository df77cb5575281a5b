// Writes to the terminal that wait for it with poll, together with the
// host's wake-up pipe, so that a terminal that takes no output (a stalled
// link, a paused pane) never holds a signal back. A descriptor left
// non-blocking is waited for as any other (EAGAIN is a wait, not a loss).
// Async-signal-safe, for the fatal-signal path too.
#pragma once

#include <cstddef>

namespace pc {

enum class Written {
  All,      // every byte went out
  Woken,    // a signal came first (the wake-up pipe is readable): the rest is not sent
  Stalled,  // the terminal took nothing for stall_ms: given up
  Failed,   // the terminal is gone (EIO, a hang-up) or the descriptor is bad
};

// The longest that the restore at exit waits for a terminal that takes
// nothing, before it gives up on the bytes left.
inline constexpr int kRestoreStallMs = 300;

// Writes the buffer to fd. wake_fd -1 waits for no wake-up; stall_ms -1
// waits for the terminal as long as it takes.
Written write_waiting(int fd, const char* data, std::size_t size, int wake_fd, int stall_ms);

// The restore's write at exit: the whole buffer, or false once the terminal
// took nothing for kRestoreStallMs or is gone (keep_screen's writer).
bool write_restoring(int fd, const char* data, std::size_t size);

}  // namespace pc
