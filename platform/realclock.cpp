/*
 * Derives the BIOS tick count from the local wall clock and tells how long it will stay unchanged;
 * key waits run on a deadline instead.
 */
#include "platform/realclock.h"

#include <cmath>
#include <ctime>

#include "platform/pc.h"

namespace pc {

namespace {

// Seconds since local midnight, with the fraction.
double seconds_since_midnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

std::uint32_t ticks_at(double seconds) {
  auto t = static_cast<std::uint32_t>(seconds * kTicksPerSecond);
  // A day is 86400 s or about 1573040.04 ticks, so its last 2 ms would otherwise give
  // kTicksPerDay.
  return t >= kTicksPerDay ? kTicksPerDay - 1 : t;
}

}  // namespace

std::vector<std::uint16_t> RealTimeHost::read_keys(int timeout_ms) {
  attend();
  Deadline deadline(timeout_ms);
  for (;;) {
    // Tested before the deadline, so a zero timeout still takes keys already queued.
    if (!keys.empty()) return keys.take();
    if (deadline.passed()) return {};
    wait_for_input(deadline.ms_left());
  }
}

int ms_until(std::chrono::steady_clock::time_point t) {
  // Rounded up, so that a wait never ends before t.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - std::chrono::steady_clock::now()).count();
  return ms <= 0 ? 0 : static_cast<int>(ms);
}

std::uint32_t realclock_ticks() { return ticks_at(seconds_since_midnight()); }

int realclock_ms_past(std::uint32_t seen) {
  double now = seconds_since_midnight();
  if (ticks_at(now) != seen) return 0;
  // The extra half millisecond lands past the tick's edge: seen 0 at midnight gives 55.4, so 56
  // ms.
  double wait = (seen + 1) / kTicksPerSecond - now + 0.0005;
  if (wait <= 0 || wait > 1.0) return 1;  // the clock was set: look again soon
  return static_cast<int>(std::ceil(wait * 1000));
}

}  // namespace pc
