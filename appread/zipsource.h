// The archive open for libzip, each platform's own (posix/, windows/
// zipsource.cpp). On POSIX libzip reads through a window of our own at the
// offsets it asks for (pread), so that stepping from entry to entry takes no
// seek and, for archives of small entries, seldom a read.
#pragma once

#include <zip.h>

// The archive on the open file fd, which libzip closes with it; nullptr
// with libzip's error code (fd left open) when it is none.
zip_t* open_archive(int fd, int* code);
