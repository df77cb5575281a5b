// Preloaded into appgen (LD_PRELOAD) by a test: every fsync of a directory
// fails with EIO, as on a disk that does not confirm a rename; every other
// fsync is the system's.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
