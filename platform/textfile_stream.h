// The parts of a text file stream that every platform shares: the stream
// itself, the reason of the last failure, and the temporary file's name.
// Each platform's textfile_replace.cpp opens and closes the stream.
#pragma once

#include <cstdio>
#include <string>

namespace dos {

struct Stream {
  std::FILE* file;
  std::string name;  // the file to replace
  std::string temp;  // the new text until it takes name's place
  int error;         // the first failure of a write, 0 while none
};

// The reason that file_error() gives: the system's text for an errno value, or a text of its own.
void failed(int error);
void failed(const char* why);

// Creates a new file of its own beside name, name.XXXXXX, trying names made
// from seed until create (which opens a new file exclusively and returns its
// descriptor, or -1 with errno set) succeeds or fails other than with EEXIST.
int create_temp(const std::string& name, std::string& temp, unsigned long seed, int (*create)(const char* path));

}  // namespace dos
