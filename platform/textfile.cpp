#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/textfile_stream.h"

namespace dos {

namespace {

std::string last_error;

}  // namespace

void failed(int error) { last_error = std::strerror(error); }

void failed(const char* why) { last_error = why; }

int create_temp(const std::string& name, std::string& temp, unsigned long seed, int (*create)(const char* path)) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long v = seed + 7919 * ++serial;
    temp = name + ".";
    for (int i = 0; i < 6; ++i, v /= 62) temp += kLetters[v % 62];
    int fd = create(temp.c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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

const char* file_error() { return last_error.c_str(); }

}  // namespace dos
