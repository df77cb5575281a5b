// The system's calls for replacing a text file on POSIX: the new file takes
// the old file's mode, is synced and renamed over it, and the rename is
// synced with the directory; the signals that would end the program are
// held from fopen to fclose (signalhold.h).
#include "platform/filecalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/posix/signalhold.h"

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace dos {

namespace {

// The attributes that keep a file from being renamed over, emptied or
// removed, or keep a folder's entries from being renamed or removed: Linux's
// append-only and immutable flags. False where the system has none.
bool kept_from_change(const char* path) {
#ifdef __linux__
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool kept = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
  ::close(fd);
  return kept;
#else
  (void)path;
  return false;
#endif
}

std::string directory_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

int examine(const char* name, OldFile* old) {
  *old = OldFile{};
  struct stat st {};
  if (::lstat(name, &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return 0;  // the link is replaced, never followed
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotRegular;
  // A write-protected file stays protected, as an open for writing would find.
  if (::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) return errno == EACCES ? kWriteProtected : errno;
  // What the system answers to the rename over it or to an open that empties it.
  if (kept_from_change(name)) return EPERM;
  *old = OldFile{true, static_cast<int>(st.st_mode & 0777)};
  return 0;
}

int create(const char* path, const OldFile& old, int* fd) {
  if (kept_from_change(directory_of(path).c_str())) return kAppendOnlyFolder;
  *fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (*fd < 0) return errno;
  if (old.mode >= 0 && ::fchmod(*fd, static_cast<mode_t>(old.mode)) != 0) {
    int error = errno;
    ::close(*fd);
    ::unlink(path);
    return error;
  }
  return 0;
}

// Without waiting and without following a link: a name swapped for a FIFO
// or a link since it was examined is refused, not opened.
int open_in_place(const char* name, int* fd) {
  *fd = ::open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return errno;
  struct stat st {};
  int error = 0;
  if (::fstat(*fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = kNotRegular;
  else if (::ftruncate(*fd, 0) != 0)
    error = errno;
  if (error != 0) ::close(*fd);
  return error;
}

int write(int fd, const char* bytes, std::size_t size, std::size_t* written) {
  ssize_t n;
  while ((n = ::write(fd, bytes, size)) < 0 && errno == EINTR) {
  }
  if (n < 0) return errno;
  if (n == 0) return EIO;
  *written = static_cast<std::size_t>(n);
  return 0;
}

int sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

// After EINTR the descriptor is closed all the same.
int close(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

int rename(const char* from, const char* to) { return std::rename(from, to) == 0 ? 0 : errno; }

// The rename is on the disk once the directory is; a file system that cannot
// sync a directory (EINVAL) has nothing more to do.
int sync_folder(const char* name) {
  int dir = ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  int error = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
  ::close(dir);
  return error;
}

void remove(const char* path) { ::unlink(path); }

SignalHold held;
int holds = 0;  // the mask of the first hold is put back by the last release

void hold() {
  if (holds++ == 0) hold_signals(held);
}

void release() {
  if (--holds == 0) release_signals(held);
}

unsigned long seed() {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20);
}

}  // namespace

FileCalls filecalls = {examine, create, open_in_place, write, sync, close, rename, sync_folder, remove,
                       hold, release, seed};

}  // namespace dos
