// The PC that the program runs on, seen from outside through its services
// only: software interrupts (the BIOS video and keyboard services), the
// speaker's I/O ports, the BIOS data area's active page and tick count, and
// video memory to read. Its state (video memory, the keyboard buffer, the
// speaker's latch) is private to pc.cpp. A Host connects it to the outside
// world (a terminal, the Windows console, or a test script).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Powers the PC on afresh (video mode 3, screen blank, cursor home, keyboard
// empty, speaker off, the console as the program starts) and connects it to
// a host, which must outlive its use.
void reset(Host* host);

// How many times the PC has been reset: a piece that keeps state of its own
// for the program (the console) starts afresh when the count changes.
unsigned resets();

// The console's bell, and its text for standard error (DOS handle 2): both
// go to the host; the text goes to standard error itself while there is none.
void bell();
void error_message(std::string_view text);

// Software interrupt: the service for the number, or a plain return when
// there is none. INT 10h (video) and INT 16h (keyboard) are the BIOS's.
void interrupt(std::uint8_t number, Regs& r);

// Installs a service in place of the one for the number and returns the one
// it replaces, so that a test can watch a service on its way (chaining to
// it) and put it back.
Service set_service(std::uint8_t number, Service service);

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

// Video memory, to read: for hosts that show it and tests that look at it.
// Only the PC's video service writes it.
const Video& video();
std::string row_text(int row, int page = 0);  // the characters of one row, cols wide

}  // namespace pc
