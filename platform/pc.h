// The PC that the program runs on: text-mode video memory with a cursor per
// page, the BIOS keyboard buffer, the interrupt services the program calls,
// the speaker ports and the timer tick count. A Host connects it to the
// outside world (a terminal, or a test script).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace pc {

class Host;

inline constexpr int kRows = 25;
inline constexpr int kMaxCols = 80;
inline constexpr int kPages = 8;

// The program's one data segment, as the segment registers see it.
inline constexpr std::uint16_t kDataSegment = 0x1F2A;

// The BIOS tick count runs from 0 to kTicksPerDay - 1 and is reset at midnight.
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;
inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;

// The timer's input clock in Hz, as the speaker code divides it.
inline constexpr std::uint32_t kTimerHz = 1193180;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
};

struct Video {
  Cell cells[kPages][kRows][kMaxCols];
  std::uint8_t row[kPages] = {};
  std::uint8_t col[kPages] = {};
  std::uint8_t mode = 3;
  std::uint8_t cols = 80;
  std::uint8_t active_page = 0;  // the byte at 0040:0062
  std::uint64_t changes = 0;     // bumped on every change, so a host redraws only when needed
};

// Registers carried into and out of a software interrupt.
struct Regs {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint16_t si = 0, di = 0, ds = kDataSegment, es = kDataSegment;
  bool carry = false;
  bool zero = false;
};

inline std::uint8_t hi(std::uint16_t r) { return static_cast<std::uint8_t>(r >> 8); }
inline std::uint8_t lo(std::uint16_t r) { return static_cast<std::uint8_t>(r & 0xFF); }
inline std::uint16_t word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}
inline void set_hi(std::uint16_t& r, std::uint8_t v) { r = word(v, lo(r)); }
inline void set_lo(std::uint16_t& r, std::uint8_t v) { r = word(hi(r), v); }

using Service = std::function<void(Regs&)>;

struct Machine {
  Host* host = nullptr;
  Video video;
  std::deque<std::uint16_t> keys;  // the BIOS keyboard buffer: scan code high, character low

  // Port 61h and timer channel 2.
  std::uint8_t port61 = 0x30;
  std::uint16_t divisor = 0;
  bool divisor_loaded = false;
  bool expect_high_byte = false;
  unsigned sounding_hz = 0;

  // The last tick word the program read, and how many reads in a row have
  // found it unchanged since, to tell a program that waits on it.
  bool tick_read = false;
  std::uint16_t last_tick_word = 0;
  int tick_repeats = 0;

  // Console (C run-time) state.
  std::uint8_t text_attr = 0x07;
  int pending_scan = -1;  // second half of an extended key for getch

  Service services[256];
};

// The machine. reset() powers it on afresh (video mode 3, screen blank,
// cursor home, keyboard empty, speaker off) and connects it to a host.
Machine& machine();
void reset(Host* host);
Host& host();

// Software interrupt: the service for the number, or a plain return when
// there is none. A test may install a service of its own.
void interrupt(std::uint8_t number, Regs& r);
void set_service(std::uint8_t number, Service service);

// I/O ports 42h, 43h and 61h; other ports read as FFh and ignore writes.
std::uint8_t inp(std::uint16_t port);
void outp(std::uint16_t port, std::uint8_t value);

// The BIOS data area: the active page byte (0040:0062) and the low word of
// the tick count (0040:006C). A tick word read unchanged many times in a row
// sleeps until the next tick is due, so a program polling it uses no CPU. The
// first unchanged reads return at once, as they do on a PC: a tone taking its
// starting value just after another tone, and the passes of a tone that end
// at once after the midnight reset, do not lose ticks.
std::uint8_t active_page();
std::uint16_t tick_word();

// Video memory access for hosts and tests.
Video& video();
std::string row_text(int row, int page = 0);  // the characters of one row, cols wide

}  // namespace pc
