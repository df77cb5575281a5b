// Reading at an offset without moving the file's position, each platform's
// own (posix/, windows/ read_at.cpp).
#pragma once

#include <cstddef>

// Up to size bytes at offset of the open file fd into bytes, fewer only at
// the file's end: the count, or -1 with errno set.
long long read_at(int fd, char* bytes, std::size_t size, long long offset);
