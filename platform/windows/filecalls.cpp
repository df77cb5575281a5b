// The system's calls for replacing a text file on Windows: the temporary file
// is created exclusively, flushed to the disk (_commit, that is
// FlushFileBuffers) and moved over the old file by MoveFileExW, written
// through, so that the folder has nothing left to sync.
//
// No signal is held around the write, as on POSIX: there is nothing to
// hold. The console host's Ctrl-C handler only sets a flag, which the host's
// next key read turns into the ending, and the host is not called between
// fopen and fclose, so Ctrl-C and Ctrl-Break cannot cut the write. Only the
// system's own end of the process (the console window closed, a log-off)
// can; the old file stays whole even then, and the temporary one may stay.
#include "platform/filecalls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <string>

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

// Not a device, a folder or a read-only file, which stays so.
int examine(const char* name, OldFile* old) {
  *old = OldFile{};
  if (pc::names_a_device(name)) return kNotRegular;
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : errno_of(error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  if (attributes & FILE_ATTRIBUTE_READONLY) return kWriteProtected;
  old->regular = true;
  return 0;
}

int create(const char* path, const OldFile&, int* fd) {
  *fd = ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
  return *fd < 0 ? errno : 0;
}

// Only a file on a disk: a name that has become a device or a pipe since it
// was examined is refused.
int open_in_place(const char* name, int* fd) {
  *fd = ::_wopen(wide(name).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (*fd < 0) return errno;
  int error = 0;
  if (GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(*fd))) != FILE_TYPE_DISK)
    error = kNotRegular;
  else if (::_chsize(*fd, 0) != 0)
    error = errno;
  if (error != 0) ::_close(*fd);
  return error;
}

int write(int fd, const char* bytes, std::size_t size, std::size_t* written) {
  int n = ::_write(fd, bytes, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
  if (n < 0) return errno;
  if (n == 0) return EIO;
  *written = static_cast<std::size_t>(n);
  return 0;
}

int sync(int fd) { return ::_commit(fd) == 0 ? 0 : errno; }

int close(int fd) { return ::_close(fd) == 0 ? 0 : errno; }

// Windows' MoveFileExW refuses to replace a read-only file; wine's does not,
// so the check is made beforehand.
int rename(const char* from, const char* to) {
  DWORD attributes = GetFileAttributesW(wide(to).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return kWriteProtected;
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return errno_of(GetLastError());
}

int sync_folder(const char*) { return 0; }

void remove(const char* path) { ::_wunlink(wide(path).c_str()); }

void nothing() {}

unsigned long seed() {
  return static_cast<unsigned long>(GetTickCount64()) ^ (static_cast<unsigned long>(GetCurrentProcessId()) << 20);
}

}  // namespace

FileCalls filecalls = {examine, create, open_in_place, write, sync, close, rename, sync_folder, remove,
                       nothing, nothing, seed};

}  // namespace dos
