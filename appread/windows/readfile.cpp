#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "appread/readopen.h"
#include "platform/windows/device_name.h"

namespace {

// Whether the open file is a file on a disk, not a device, a pipe or the console.
bool on_disk(int fd) { return GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) == FILE_TYPE_DISK; }

void readopen(int fd, const std::string& name, const findings& to) {
  struct _stati64 st;
  bool regular = on_disk(fd) && ::_fstati64(fd, &st) == 0 && (st.st_mode & _S_IFREG) != 0;
  ::readopen(fd, name, regular, regular ? static_cast<long long>(st.st_size) : -1, to);
}

}  // namespace

// A file given by a stranger may be a device that acts on being opened or
// blocks the read (NUL, CON, COM1, a named pipe): such names and folders are
// refused before anything is opened, and what is opened must be a file on a
// disk.
void readfile(const std::string& path, const findings& to) {
  if (path == "-") {
    ::_setmode(0, _O_BINARY);
    return readopen(0, path, to);
  }
  if (pc::names_a_device(path)) return to.refused(path, "not read: a device, not a file");
  struct _stati64 st;
  if (::_stati64(path.c_str(), &st) != 0) return to.refused(path, reason("cannot be read"));
  if ((st.st_mode & _S_IFDIR) != 0) return to.refused(path, "not read: a directory, not a file");
  int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return to.refused(path, reason("cannot be read"));
  if (!on_disk(fd)) {
    to.refused(path, "not read: it changed into something other than a file");
  } else {
    readopen(fd, path, to);
  }
  ::_close(fd);
}
