// The pace of a serial line: each character takes ten bits (start bit,
// eight data bits, stop bit), and the next one starts when it is through.
#pragma once

#include <algorithm>
#include <chrono>

namespace e2e {

using LineClock = std::chrono::steady_clock;

// How long one character takes on a line of `bits_per_second`.
inline std::chrono::nanoseconds character_time(int bits_per_second) {
  return std::chrono::nanoseconds(10'000'000'000LL / bits_per_second);
}

// When a character typed at `typed` is through the line, the one before it
// having been through at `previous`: at once on a line that was idle, else
// one character time after that one, as a UART sends what waits for it.
inline LineClock::time_point through_at(LineClock::time_point typed, LineClock::time_point previous,
                                        int bits_per_second) {
  return std::max(typed, previous + character_time(bits_per_second));
}

}  // namespace e2e
