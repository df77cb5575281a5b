// The BIOS tick count from the host's clock: 1193180 / 65536 ticks a second
// since local midnight, reset to 0 at midnight as the BIOS does; and the
// clock pieces that every real host shares.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc {

// Ticks since the last local midnight, 0 to kTicksPerDay - 1.
std::uint32_t realclock_ticks();

// Sleeps until the tick count differs from `seen` (at most about one tick).
void realclock_wait_past(std::uint32_t seen);

// A real host's ticks() and wait_next_tick(): the wait runs from the count
// that ticks() last gave.
class RealClock {
 public:
  std::uint32_t ticks() {
    last_ = realclock_ticks();
    return last_;
  }
  void wait_next_tick() { realclock_wait_past(last_); }

 private:
  std::uint32_t last_ = 0;
};

// Whole milliseconds to wait for t, rounded up: a wait rounded down to 0
// would spin through the last fraction of a millisecond. 0 once t has passed.
int ms_until(std::chrono::steady_clock::time_point t);

}  // namespace pc
