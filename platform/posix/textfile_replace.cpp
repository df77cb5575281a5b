// Replacing a text file on POSIX: the temporary file gets the old file's
// mode, is synced and renamed over the old one, and the rename is synced
// with the directory; the signals that would end the program are held from
// fopen to fclose.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/posix/signalhold.h"
#include "platform/textfile.h"
#include "platform/textfile_stream.h"

namespace dos {

namespace {

struct HeldStream : Stream {
  SignalHold hold;
};

std::string directory_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Whether name may be replaced; a regular file also gives its permission
// bits to the new one (*mode stays -1 otherwise).
bool replaceable(const char* name, int* mode) {
  *mode = -1;
  struct stat st {};
  if (::lstat(name, &st) != 0) {
    if (errno == ENOENT) return true;
    failed(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) return true;
  if (S_ISDIR(st.st_mode)) {
    failed(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    failed("Not a regular file");
    return false;
  }
  // A write-protected file stays protected, as an open for writing would find.
  if (::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) {
    failed(errno);
    return false;
  }
  *mode = static_cast<int>(st.st_mode & 0777);
  return true;
}

int create_exclusively(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }

unsigned long seed() {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20);
}

// The rename is on the disk once the directory is; a file system that cannot
// sync a directory (EINVAL) has nothing more to do.
int sync_directory(const std::string& name) {
  int dir = ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  int error = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
  ::close(dir);
  return error;
}

}  // namespace

Stream* fopen(const char* name, const char* mode) {
  if (mode[0] != 'w') {
    failed(EINVAL);
    return nullptr;
  }
  int old_mode = -1;
  if (!replaceable(name, &old_mode)) return nullptr;

  auto* stream = new HeldStream{{nullptr, name, "", 0}, {}};
  hold_signals(stream->hold);
  int fd = create_temp(stream->name, stream->temp, seed(), create_exclusively);
  int error = fd < 0 ? errno : 0;
  if (error == 0 && old_mode >= 0 && ::fchmod(fd, static_cast<mode_t>(old_mode)) != 0) error = errno;
  if (error == 0 && (stream->file = ::fdopen(fd, "wb")) == nullptr) error = errno;
  if (error != 0) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(stream->temp.c_str());
    }
    release_signals(stream->hold);
    delete stream;
    failed(error);
    return nullptr;
  }
  return stream;
}

int fclose(Stream* base) {
  auto* stream = static_cast<HeldStream*>(base);
  int error = stream->error;
  if (std::fflush(stream->file) != 0 && error == 0) error = errno;
  if (::fsync(::fileno(stream->file)) != 0 && error == 0) error = errno;
  if (std::fclose(stream->file) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(stream->temp.c_str(), stream->name.c_str()) != 0) error = errno;
  if (error != 0)
    ::unlink(stream->temp.c_str());
  else
    error = sync_directory(stream->name);
  release_signals(stream->hold);
  delete stream;
  if (error == 0) return 0;
  failed(error);
  return EOF;
}

}  // namespace dos
