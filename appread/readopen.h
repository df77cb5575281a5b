// What the reader does with a file once it is open, on every platform
// (readopen.cpp): each platform's readfile.cpp (posix/, windows/) checks and
// opens the file and hands it here.
#pragma once

#include <string>

#include "appread/appread.h"

// what, a colon and the system's text for errno.
std::string reason(const char* what);

// The open file fd, a regular file (of size bytes) or standard input: an
// answer file of at most kLongestFile bytes, or a ZIP archive where it is a
// regular file, with data in front of it where it is longer than any answer
// file. Reads at most kLongestFile + 1 bytes of it itself.
void readopen(int fd, const std::string& name, bool regular, long long size, const findings& to);
