// A whole buffer to a file descriptor, through short writes and EINTR.
// Async-signal-safe.
#pragma once

#include <cstddef>

namespace pc {

// False when the descriptor took no more (a closed or gone terminal).
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace pc
