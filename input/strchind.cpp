#include <cstring>

#include "input/input.h"

// The index of the first character of str equal to ch (both as 8-bit values),
// or -1. The terminating zero takes part, so a ch of 0 gives the length.
int strchind(int ch, const char* str) {
  const char* found = std::strchr(str, static_cast<unsigned char>(ch));
  return found != nullptr ? static_cast<int>(found - str) : -1;
}
