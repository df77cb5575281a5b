/*
 * Reads size bytes from a given offset without moving the descriptor's own position, carrying on
 * after short or interrupted reads.
 */
#include "appread/read_at.h"

#include <unistd.h>

#include <cerrno>

long long read_at(int fd, char* bytes, std::size_t size, long long offset) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::pread(fd, bytes + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // End of file: the count returned is then smaller than size, which is no error.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(got);
}
