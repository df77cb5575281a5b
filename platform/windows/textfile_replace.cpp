// Replacing a text file on Windows: the temporary file beside the old one is
// created exclusively, flushed to the disk (_commit, that is FlushFileBuffers)
// and moved over the old file by MoveFileExW, written through.
//
// No signal is held around the write, as on POSIX: there is nothing to
// hold. The console host's Ctrl-C handler only sets a flag, which the host's
// next key read turns into the ending, and the host is not called between
// fopen and fclose, so Ctrl-C and Ctrl-Break cannot cut the write. Only the
// system's own end of the process (the console window closed, a log-off)
// can; the old file stays whole even then, and the temporary one may stay.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/textfile.h"
#include "platform/textfile_stream.h"
#include "platform/windows/device_name.h"

namespace dos {

namespace {

std::wstring wide(const std::string& text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// The errno value whose text says what the system's error code means.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    default:
      return EIO;
  }
}

// Whether name is a read-only file, which stays so. Windows' MoveFileExW
// refuses to replace one; wine's does not, so the check is made beforehand.
bool read_only(const std::string& name) {
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Whether name may be replaced: not a device, a folder or a read-only file.
bool replaceable(const std::string& name) {
  if (pc::names_a_device(name)) {
    failed("Not a regular file");
    return false;
  }
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;
    failed(errno_of(error));
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    failed(EISDIR);
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    failed(EACCES);
    return false;
  }
  return true;
}

int create_exclusively(const char* path) {
  return ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

unsigned long seed() {
  return static_cast<unsigned long>(GetTickCount64()) ^ (static_cast<unsigned long>(GetCurrentProcessId()) << 20);
}

}  // namespace

Stream* fopen(const char* name, const char* mode) {
  if (mode[0] != 'w') {
    failed(EINVAL);
    return nullptr;
  }
  if (!replaceable(name)) return nullptr;

  auto* stream = new Stream{nullptr, name, "", 0};
  int fd = create_temp(stream->name, stream->temp, seed(), create_exclusively);
  int error = fd < 0 ? errno : 0;
  if (error == 0 && (stream->file = ::_fdopen(fd, "wb")) == nullptr) error = errno;
  if (error != 0) {
    if (fd >= 0) {
      ::_close(fd);
      ::_wunlink(wide(stream->temp).c_str());
    }
    delete stream;
    failed(error);
    return nullptr;
  }
  return stream;
}

int fclose(Stream* stream) {
  int error = stream->error;
  if (std::fflush(stream->file) != 0 && error == 0) error = errno;
  if (::_commit(::_fileno(stream->file)) != 0 && error == 0) error = errno;
  if (std::fclose(stream->file) != 0 && error == 0) error = errno;
  if (error == 0 && read_only(stream->name)) error = EACCES;
  if (error == 0 && !MoveFileExW(wide(stream->temp).c_str(), wide(stream->name).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = errno_of(GetLastError());
  if (error != 0) ::_wunlink(wide(stream->temp).c_str());
  delete stream;
  if (error == 0) return 0;
  failed(error);
  return EOF;
}

}  // namespace dos
