// What the PC needs from the outside world. The terminal host is the
// program's real one; the headless host serves the tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace pc {

struct Video;

class Host {
 public:
  virtual ~Host() = default;

  // Waits up to timeout_ms (forever when negative) for keystrokes and
  // appends them to the keyboard buffer as BIOS words.
  virtual void read_keys(std::deque<std::uint16_t>& keys, int timeout_ms) = 0;

  // Shows the active page and its cursor; called before every wait for a key.
  virtual void show(const Video& video) = 0;

  // The speaker starts sounding at hz, or stops (0).
  virtual void speaker(unsigned hz) = 0;

  // The console's bell character.
  virtual void bell() = 0;

  // Timer ticks since midnight, 0 to kTicksPerDay - 1.
  virtual std::uint32_t ticks() = 0;

  // Sleeps until the tick count has moved on from what ticks() last gave.
  virtual void wait_next_tick() = 0;

  // A program wrote a port (the headless host records it).
  virtual void port_written(std::uint16_t /*port*/, std::uint8_t /*value*/) {}

  // Text for standard error; the terminal host holds it until the terminal is restored.
  virtual void error_message(std::string_view text) = 0;
};

}  // namespace pc
