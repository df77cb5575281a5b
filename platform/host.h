// What the PC needs from the outside world. The program's real host is the
// terminal (platform/terminal/) or, on Windows, the console window
// (platform/wincon/), opened through open_host.h; the headless host
// (platform/headless/) serves the tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pc {

struct Video;

// The terminal or console went away (hang-up, end of input) or the sysop or
// a signal asked the program to end. A host throws it from any of its calls;
// main catches it, lets the host's destructor restore the screen, and
// returns status, or, when a signal ended the run (`signal`, not 0), ends
// by that signal. `interrupted`: the interrupt or quit key (Ctrl-C, and on
// a terminal its quit character) or their signals ended the run.
struct HostGone : std::runtime_error {
  explicit HostGone(int exit_status, bool by_interrupt = false, int by_signal = 0)
      : std::runtime_error("the host is gone"),
        status(exit_status),
        interrupted(by_interrupt),
        signal(by_signal) {}
  int status;
  bool interrupted;
  int signal;
};

class Host {
 public:
  virtual ~Host() = default;

  // Waits up to timeout_ms (forever when negative) for keystrokes and
  // returns them as BIOS words, in the order typed; the PC puts them in its
  // keyboard buffer. Empty when none came in time.
  virtual std::vector<std::uint16_t> read_keys(int timeout_ms) = 0;

  // The same, when the keyboard status call has found the buffer empty twice
  // with nothing the program could observe in between: until a key comes
  // nothing it sees can change, so the host may wait on past timeout_ms for
  // one (a signal or a resize still gets its answer). By default the host
  // waits as for any other poll.
  virtual std::vector<std::uint16_t> read_keys_when_quiet(int timeout_ms) { return read_keys(timeout_ms); }

  // Shows the active page and its cursor; called before every wait for a key
  // and before a tone starts (a tone holds the program up).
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

  // Text for standard error; a real host holds it until the screen is restored.
  virtual void error_message(std::string_view text) = 0;
};

}  // namespace pc
