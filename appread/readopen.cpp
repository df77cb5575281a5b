#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "appread/readopen.h"

namespace {

// The first bytes of a ZIP archive: a local file header, or the end record of an empty archive.
bool starts_a_zip_archive(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
         bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

// Reads until size bytes or the end of the file; known is the file's size
// where the system gave one, so that a whole file takes one read. -1 on a failure.
long long readupto(int fd, char* bytes, std::size_t size, long long known) {
  std::size_t got = 0;
  while (got < size) {
    auto n = ::read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (known >= 0 && got == static_cast<std::size_t>(known)) break;
  }
  return static_cast<long long>(got);
}

}  // namespace

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void readopen(int fd, const std::string& name, bool regular, long long size, const findings& to) {
  char bytes[kLongestFile + 1];
  long long got = readupto(fd, bytes, sizeof bytes, regular ? size : -1);
  if (got < 0) {
    to.refused(name, reason("cannot be read"));
    return;
  }
  std::string_view read(bytes, static_cast<std::size_t>(got));
  const std::string too_long = "not an application: longer than " + std::to_string(kLongestFile) +
                               " bytes, the most that an answer file holds";
  // A file longer than any answer file may still be an archive with data in
  // front of it, as a self-extracting one has: its end record is found from
  // the end. One that begins as an archive and has none is cut short.
  bool starts = starts_a_zip_archive(read);
  if (starts || (regular && read.size() > kLongestFile)) {
    if (!regular) {
      to.refused(name, "a ZIP archive is read from a file, not from a pipe or a terminal");
      return;
    }
    readzip(fd, size, name, to, starts ? "" : too_long);
    return;
  }
  if (read.size() > kLongestFile) {
    to.refused(name, too_long);
    return;
  }
  to.answerfile({name, read});
}
