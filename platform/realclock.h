// The BIOS tick count from the host's clock: 1193180 / 65536 ticks a second
// since local midnight, reset to 0 at midnight as the BIOS does; and the
// clock pieces that every real host shares.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/host.h"
#include "platform/key_queue.h"

namespace pc {

// Ticks since the last local midnight, 0 to kTicksPerDay - 1.
std::uint32_t realclock_ticks();

// Whole milliseconds until the tick count moves on from `seen`, rounded up
// to just past the boundary; 0 once it has.
int realclock_ms_past(std::uint32_t seen);

// A host in real time, the base of the terminal and console hosts: its
// clock is the system's, its waits are waits for its input, and the keys it
// reads wait in its queue for the PC. ticks() from the system clock, and
// wait_next_tick() from the count that ticks() last gave. Each first meets what came
// meanwhile through the host's attend() (its input, a signal, Ctrl-C),
// which may throw HostGone; the wait for the next tick is the host's wait
// for its input, so that a tone (a full field refusing every key of a
// paste) never holds the input back. The host reads its input into `keys`
// at every call; read_keys hands them over.
class RealTimeHost : public Host {
 public:
  std::vector<std::uint16_t> read_keys(int timeout_ms) final;
  std::uint32_t ticks() final {
    attend();
    last_ticks_ = realclock_ticks();
    return last_ticks_;
  }
  void wait_next_tick() final {
    while (int ms = realclock_ms_past(last_ticks_)) wait_for_input(ms);
    attend();
  }

 protected:
  virtual void attend() = 0;
  // Waits up to ms (forever when negative) for input, a signal or Ctrl-C,
  // and takes what came.
  virtual void wait_for_input(int ms) = 0;

  KeyQueue keys;  // keys read, not yet handed to the PC

 private:
  std::uint32_t last_ticks_ = 0;
};

// Whole milliseconds to wait for t, rounded up: a wait rounded down to 0
// would spin through the last fraction of a millisecond. 0 once t has passed.
int ms_until(std::chrono::steady_clock::time_point t);

// The end of a host's wait for keys, timeout_ms from now; a negative
// timeout_ms waits without end.
class Deadline {
 public:
  explicit Deadline(int timeout_ms)
      : forever_(timeout_ms < 0),
        end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(forever_ ? 0 : timeout_ms)) {}
  bool forever() const { return forever_; }
  // Whole milliseconds left (ms_until); -1 for a wait without end.
  int ms_left() const { return forever_ ? -1 : ms_until(end_); }
  // The end has come; never for a wait without end.
  bool passed() const { return !forever_ && std::chrono::steady_clock::now() >= end_; }

 private:
  bool forever_;
  std::chrono::steady_clock::time_point end_;
};

}  // namespace pc
