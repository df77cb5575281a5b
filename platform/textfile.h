// The C run-time's text-mode file stream, as the answer file needs it:
// every 0x0A written as 0x0D 0x0A, every other byte unchanged.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dos {

struct Stream {
  std::FILE* file;
};

// Opens name; mode "w" or "w+" with an optional "t" creates or empties it.
// nullptr on failure.
Stream* fopen(const char* name, const char* mode);

// Writes count items of size bytes in text mode; returns the items written whole.
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* stream);

// Flushes and closes; 0 when every byte reached the file, EOF otherwise.
int fclose(Stream* stream);

}  // namespace dos
