#include "platform/textfile.h"

#include <cstring>
#include <string>

namespace dos {

Stream* fopen(const char* name, const char* mode) {
  // Text and binary differ only in how writes are translated, done below.
  std::string host_mode;
  for (const char* p = mode; *p != '\0'; ++p)
    if (*p != 't' && *p != 'b') host_mode += *p;
  host_mode += 'b';
  std::FILE* f = std::fopen(name, host_mode.c_str());
  if (f == nullptr) return nullptr;
  return new Stream{f};
}

std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* stream) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t whole = 0;
  for (std::size_t item = 0; item < count; ++item) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
      unsigned char b = bytes[item * size + i];
      if (b == 0x0A) out += '\r';
      out += static_cast<char>(b);
    }
    if (std::fwrite(out.data(), 1, out.size(), stream->file) != out.size()) break;
    ++whole;
  }
  return whole;
}

int fclose(Stream* stream) {
  bool failed = std::ferror(stream->file) != 0;
  if (std::fclose(stream->file) != 0) failed = true;
  delete stream;
  return failed ? EOF : 0;
}

}  // namespace dos
