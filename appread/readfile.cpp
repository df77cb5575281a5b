#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "appread/appread.h"

namespace {

// The first bytes of a ZIP archive: a local file header, or the end record of an empty archive.
bool starts_a_zip_archive(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
         bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

// What a file that is not a regular one is, for the message that refuses it.
const char* kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Reads until size bytes or the end of the file; known is the file's size
// where fstat gave one, so that a whole file takes one read. -1 on a failure.
ssize_t readupto(int fd, char* bytes, std::size_t size, off_t known) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (known >= 0 && got == static_cast<std::size_t>(known)) break;
  }
  return static_cast<ssize_t>(got);
}

// The open file fd, a regular file or standard input: an answer file of at
// most kLongestFile bytes, or a ZIP archive where it is a regular file.
void readopen(int fd, const std::string& name, const struct stat& st, const findings& to) {
  bool regular = S_ISREG(st.st_mode);
  char bytes[kLongestFile + 1];
  ssize_t got = readupto(fd, bytes, sizeof bytes, regular ? st.st_size : -1);
  if (got < 0) {
    to.refused(name, reason("cannot be read"));
    return;
  }
  std::string_view read(bytes, static_cast<std::size_t>(got));
  if (starts_a_zip_archive(read)) {
    if (!regular) {
      to.refused(name, "a ZIP archive is read from a file, not from a pipe or a terminal");
      return;
    }
    int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);  // for libzip, which closes it
    if (own < 0) {
      to.refused(name, reason("cannot be read"));
      return;
    }
    readzip(own, name, to);
    return;
  }
  if (read.size() > kLongestFile) {
    to.refused(name, "not an application: longer than " + std::to_string(kLongestFile) +
                         " bytes, the most that an answer file holds");
    return;
  }
  to.answerfile({name, read});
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
