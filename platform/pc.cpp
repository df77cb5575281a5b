#include "platform/pc.h"

#include <stdexcept>

#include "platform/host.h"

namespace pc {

namespace {

Machine the_machine;

// One timer tick in milliseconds, the longest the keyboard status call waits.
constexpr int kTickMs = 55;

// Unchanged reads of the tick word that return at once before one sleeps.
constexpr int kFastTickReads = 64;

int page_of(const Regs& r) { return hi(r.bx) % kPages; }

// INT 10h: set and read the cursor, write a character at the cursor, read the video state.
void video_service(Regs& r) {
  Video& v = the_machine.video;
  switch (hi(r.ax)) {
    case 0x02: {
      int page = page_of(r);
      v.row[page] = hi(r.dx);
      v.col[page] = lo(r.dx);
      ++v.changes;
      break;
    }
    case 0x03: {
      int page = page_of(r);
      r.dx = word(v.row[page], v.col[page]);
      r.cx = 0x0607;  // underline cursor shape
      break;
    }
    case 0x0A: {
      // The run starts at the cursor and goes on over the following cells,
      // keeping their attributes; it stops at the end of the page.
      int page = page_of(r);
      int row = v.row[page], col = v.col[page];
      for (unsigned n = r.cx; n > 0 && row < kRows; --n) {
        if (col >= v.cols) break;  // a cursor off the page writes nothing
        v.cells[page][row][col].ch = lo(r.ax);
        if (++col == v.cols) {
          col = 0;
          ++row;
        }
      }
      ++v.changes;
      break;
    }
    case 0x0F:
      r.ax = word(v.cols, v.mode);
      set_hi(r.bx, v.active_page);
      break;
    default:
      break;
  }
}

// INT 16h: read a keystroke (waiting for one), and report whether one waits.
void keyboard_service(Regs& r) {
  Machine& m = the_machine;
  switch (hi(r.ax)) {
    case 0x00:
      while (m.keys.empty()) {
        m.host->show(m.video);
        m.host->read_keys(m.keys, -1);
      }
      r.ax = m.keys.front();
      m.keys.pop_front();
      break;
    case 0x01:
      if (m.keys.empty()) {
        m.host->show(m.video);
        m.host->read_keys(m.keys, kTickMs);
      }
      r.zero = m.keys.empty();
      if (!r.zero) r.ax = m.keys.front();
      break;
    default:
      break;
  }
}

// The speaker sounds while both bits 0 and 1 of port 61h are set and timer
// channel 2 has a divisor; the host hears of every change.
void update_speaker() {
  Machine& m = the_machine;
  unsigned hz = 0;
  if ((m.port61 & 3) == 3 && m.divisor_loaded) {
    hz = kTimerHz / (m.divisor == 0 ? 0x10000u : m.divisor);
  }
  if (hz != m.sounding_hz) {
    m.sounding_hz = hz;
    m.host->speaker(hz);
  }
}

}  // namespace

Machine& machine() { return the_machine; }

Video& video() { return the_machine.video; }

Host& host() {
  if (the_machine.host == nullptr) throw std::logic_error("the PC has no host");
  return *the_machine.host;
}

void reset(Host* h) {
  the_machine = Machine{};
  the_machine.host = h;
  the_machine.services[0x10] = video_service;
  the_machine.services[0x16] = keyboard_service;
}

void set_service(std::uint8_t number, Service service) {
  the_machine.services[number] = std::move(service);
}

void interrupt(std::uint8_t number, Regs& r) {
  if (the_machine.services[number]) the_machine.services[number](r);
}

std::uint8_t inp(std::uint16_t port) {
  if (port == 0x61) return the_machine.port61;
  return 0xFF;
}

void outp(std::uint16_t port, std::uint8_t value) {
  Machine& m = the_machine;
  host().port_written(port, value);
  switch (port) {
    case 0x43:
      // Only channel 2, low byte then high byte, is modelled; any control
      // word for it restarts the byte sequence.
      if ((value & 0xC0) == 0x80) m.expect_high_byte = false;
      break;
    case 0x42:
      if (!m.expect_high_byte) {
        m.divisor = static_cast<std::uint16_t>((m.divisor & 0xFF00) | value);
        m.expect_high_byte = true;
      } else {
        m.divisor = static_cast<std::uint16_t>((m.divisor & 0x00FF) | value << 8);
        m.expect_high_byte = false;
        m.divisor_loaded = true;
      }
      break;
    case 0x61:
      m.port61 = value;
      break;
    default:
      return;
  }
  update_speaker();
}

std::uint8_t active_page() { return the_machine.video.active_page; }

std::uint16_t tick_word() {
  Machine& m = the_machine;
  auto w = static_cast<std::uint16_t>(host().ticks());
  if (m.tick_read && w == m.last_tick_word && ++m.tick_repeats > kFastTickReads) {
    host().wait_next_tick();
    w = static_cast<std::uint16_t>(host().ticks());
  }
  if (!m.tick_read || w != m.last_tick_word) m.tick_repeats = 0;
  m.tick_read = true;
  m.last_tick_word = w;
  return w;
}

std::string row_text(int row, int page) {
  const Video& v = the_machine.video;
  std::string s;
  for (int c = 0; c < v.cols; ++c) s += static_cast<char>(v.cells[page][row][c].ch);
  return s;
}

}  // namespace pc
