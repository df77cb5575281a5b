#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "appread/readopen.h"

namespace {

// What a file that is not a regular one is, for the message that refuses it.
const char* kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

void readopen(int fd, const std::string& name, const struct stat& st, const findings& to) {
  bool regular = S_ISREG(st.st_mode);
  ::readopen(fd, name, regular, regular ? static_cast<long long>(st.st_size) : -1, to);
}

}  // namespace

// A file given by a stranger may be a FIFO that would block the read or a
// device that acts on being opened: only a regular file is opened, and
// without waiting, in case it was swapped for something else in between.
void readfile(const std::string& path, const findings& to) {
  struct stat st;
  if (path == "-") {
    if (::fstat(STDIN_FILENO, &st) != 0) return to.refused(path, reason("cannot be read"));
    if (S_ISDIR(st.st_mode)) return to.refused(path, "not read: standard input is a directory");
    return readopen(STDIN_FILENO, path, st, to);
  }
  if (::stat(path.c_str(), &st) != 0) return to.refused(path, reason("cannot be read"));
  if (!S_ISREG(st.st_mode)) return to.refused(path, std::string("not read: ") + kind(st.st_mode) + ", not a file");
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return to.refused(path, reason("cannot be read"));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    to.refused(path, "not read: it changed into something other than a file");
  } else {
    readopen(fd, path, st, to);
  }
  ::close(fd);
}
