#include "appread/zipsource.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Big enough for a run of small entries, small beside libzip's own index.
constexpr std::size_t kWindow = 64 * 1024;

struct Window {
  Window(int file, zip_uint64_t file_size) : fd(file), size(file_size) { zip_error_init(&error); }
  int fd;
  zip_uint64_t size;      // of the file
  zip_uint64_t at = 0;    // where the next read starts
  zip_uint64_t from = 0;  // the file's offset of bytes[0]
  std::size_t held = 0;   // bytes in the window
  zip_error_t error;
  char bytes[kWindow];
};

// Up to len bytes at w.at into data, from the window where it holds them,
// else read anew; fewer only at the file's end, -1 on a read error.
zip_int64_t read_at(Window& w, char* data, zip_uint64_t len) {
  zip_uint64_t done = 0;
  while (done < len && w.at < w.size) {
    if (w.at < w.from || w.at >= w.from + w.held) {
      zip_uint64_t want = len - done;
      if (want >= kWindow) {  // a long read (the central directory) goes straight to the caller
        ssize_t n = ::pread(w.fd, data + done, want, static_cast<off_t>(w.at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return zip_error_set(&w.error, ZIP_ER_READ, errno), -1;
        if (n == 0) break;
        done += static_cast<zip_uint64_t>(n);
        w.at += static_cast<zip_uint64_t>(n);
        continue;
      }
      ssize_t n = ::pread(w.fd, w.bytes, kWindow, static_cast<off_t>(w.at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return zip_error_set(&w.error, ZIP_ER_READ, errno), -1;
      if (n == 0) break;
      w.from = w.at;
      w.held = static_cast<std::size_t>(n);
    }
    zip_uint64_t in_window = w.from + w.held - w.at;
    zip_uint64_t n = std::min(len - done, in_window);
    std::memcpy(data + done, w.bytes + (w.at - w.from), n);
    done += n;
    w.at += n;
  }
  return static_cast<zip_int64_t>(done);
}

zip_int64_t window_source(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto& w = *static_cast<Window*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      w.at = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return read_at(w, static_cast<char*>(data), len);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = w.size;
      st->valid |= ZIP_STAT_SIZE;
      return sizeof *st;
    }
    case ZIP_SOURCE_SEEK: {
      zip_int64_t to = zip_source_seek_compute_offset(w.at, w.size, data, len, &w.error);
      if (to < 0) return -1;
      w.at = static_cast<zip_uint64_t>(to);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(w.at);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&w.error, data, len);
    case ZIP_SOURCE_FREE:
      if (w.fd >= 0) ::close(w.fd);
      zip_error_fini(&w.error);
      delete &w;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
      zip_error_set(&w.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_t* open_archive(int fd, int* code) {
  // libzip turns each entry's DOS time into a time_t with mktime, and mktime
  // looks at the zone file again each time while TZ is unset. Set to the
  // same file (glibc's default), it is read once; appread shows no times.
  ::setenv("TZ", ":/etc/localtime", 0);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *code = ZIP_ER_READ;
    return nullptr;
  }
  auto* w = new Window(fd, static_cast<zip_uint64_t>(st.st_size));
  zip_error_t error;
  zip_error_init(&error);
  zip_t* zip = nullptr;
  zip_source_t* source = zip_source_function_create(window_source, w, &error);
  if (source == nullptr) {
    zip_error_fini(&w->error);
    delete w;
  } else if ((zip = zip_open_from_source(source, ZIP_RDONLY, &error)) == nullptr) {
    w->fd = -1;  // the caller's still
    zip_source_free(source);
  }
  *code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  return zip;
}
