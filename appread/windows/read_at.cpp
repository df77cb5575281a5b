#include "appread/read_at.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

// ReadFile at the offset that the OVERLAPPED gives: on a handle opened for
// synchronous reading it waits for the bytes, as pread does.
long long read_at(int fd, char* bytes, std::size_t size, long long offset) {
  auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  std::size_t got = 0;
  while (got < size) {
    auto at = static_cast<unsigned long long>(offset) + got;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    std::size_t left = size - got;
    DWORD want = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!ReadFile(file, bytes + got, want, &n, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      errno = EIO;
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return static_cast<long long>(got);
}
