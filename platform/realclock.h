// The BIOS tick count from the host's clock: 1193180 / 65536 ticks a second
// since local midnight, reset to 0 at midnight as the BIOS does.
#pragma once

#include <cstdint>

namespace pc {

// Ticks since the last local midnight, 0 to kTicksPerDay - 1.
std::uint32_t realclock_ticks();

// Sleeps until the tick count differs from `seen` (at most about one tick).
void realclock_wait_past(std::uint32_t seen);

// Whole milliseconds until the tick count moves on from `seen`, rounded up
// to just past the boundary; 0 once it has. For a host that waits for its
// input meanwhile.
int realclock_ms_past(std::uint32_t seen);

}  // namespace pc
