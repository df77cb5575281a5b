#include "platform/terminal/wait_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

Written write_waiting(int fd, const char* data, std::size_t size, int wake_fd, int stall_ms) {
  if (fd < 0) return Written::Failed;  // poll would wait on it for nothing
  while (size > 0) {
    // Room first, or the wake-up: a write() on a blocking descriptor would
    // otherwise sit in the kernel with a signal noted and not seen to.
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
    int ready = 0;
    do {
      ready = poll(fds, wake_fd >= 0 ? 2 : 1, stall_ms);
    } while (ready < 0 && errno == EINTR && wake_fd < 0);
    if (ready < 0 && errno != EINTR) return Written::Failed;
    if (wake_fd >= 0 && (ready < 0 || (fds[1].revents & POLLIN))) return Written::Woken;
    if (ready == 0) return Written::Stalled;
    if (fds[0].revents & POLLNVAL) return Written::Failed;
    ssize_t n = write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return Written::Failed;
    }
  }
  return Written::All;
}

bool write_restoring(int fd, const char* data, std::size_t size) {
  return write_waiting(fd, data, size, -1, kRestoreStallMs) == Written::All;
}

}  // namespace pc
