// Preloaded into appgen (LD_PRELOAD) by a test: every fsync of a directory
// (FSYNC_FAULT=folder) or of a regular file (FSYNC_FAULT=file) fails with
// EIO, as on a disk that does not confirm what it was given; every other
// fsync is the system's.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int fsync(int fd) {
  const char* fault = std::getenv("FSYNC_FAULT");
  struct stat st {};
  if (fault != nullptr && ::fstat(fd, &st) == 0 &&
      ((std::strcmp(fault, "folder") == 0 && S_ISDIR(st.st_mode)) ||
       (std::strcmp(fault, "file") == 0 && S_ISREG(st.st_mode)))) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
