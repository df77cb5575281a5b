#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/signalhold.h"

namespace dos {

struct Stream {
  std::FILE* file;
  std::string name;  // the file to replace
  std::string temp;  // the new text until it takes name's place
  int error;         // the first failure of a write, 0 while none
  SignalHold hold;
};

namespace {

std::string last_error;

void failed(int error) { last_error = std::strerror(error); }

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
    last_error = "Not a regular file";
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

// A new file of its own beside name, created exclusively: name.XXXXXX.
int create_temp(const std::string& name, std::string& temp) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long serial = 0;
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long v = seed + 7919 * ++serial;
    temp = name + ".";
    for (int i = 0; i < 6; ++i, v /= 62) temp += kLetters[v % 62];
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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

  auto* stream = new Stream{nullptr, name, "", 0, {}};
  hold_signals(stream->hold);
  int fd = create_temp(stream->name, stream->temp);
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

std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* stream) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t whole = 0;
  for (std::size_t item = 0; item < count && stream->error == 0; ++item) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
      unsigned char b = bytes[item * size + i];
      if (b == 0x0A) out += '\r';
      out += static_cast<char>(b);
    }
    if (std::fwrite(out.data(), 1, out.size(), stream->file) != out.size()) {
      stream->error = errno != 0 ? errno : EIO;
      break;
    }
    ++whole;
  }
  return whole;
}

int fclose(Stream* stream) {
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

const char* file_error() { return last_error.c_str(); }

}  // namespace dos
