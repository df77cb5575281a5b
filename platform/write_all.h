// A whole buffer to a file descriptor, through short writes and EINTR.
// Async-signal-safe.
#pragma once

#include <cstddef>

namespace pc {

// False, with errno set, when the descriptor took no more (a gone terminal,
// a full disk, a pipe without a reader).
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace pc
