// Preloaded into appgen or appread (LD_PRELOAD) by a test, for the faults
// of a disk or a file system that a test cannot make:
// - FSYNC_FAULT=folder (or =file): every fsync of a directory (of a regular
//   file) fails with EIO, as on a disk that does not confirm what it was
//   given; every other fsync is the system's.
// - CLOSE_FAULT=stdout: the close of standard output closes it and fails
//   with EIO, as on NFS or over a quota, where a write fails only there.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool fault(const char* name, const char* value) {
  const char* given = std::getenv(name);
  return given != nullptr && std::strcmp(given, value) == 0;
}

}  // namespace

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 &&
      ((fault("FSYNC_FAULT", "folder") && S_ISDIR(st.st_mode)) || (fault("FSYNC_FAULT", "file") && S_ISREG(st.st_mode)))) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int close(int fd) {
  int result = static_cast<int>(::syscall(SYS_close, fd));
  if (result == 0 && fd == STDOUT_FILENO && fault("CLOSE_FAULT", "stdout")) {
    errno = EIO;
    return -1;
  }
  return result;
}
