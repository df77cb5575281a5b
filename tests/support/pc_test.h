// A fresh PC on the headless host for every test.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/keytable.h"
#include "platform/pc.h"

namespace pc {
// So that a failed comparison of tones shows them readably.
inline void PrintTo(const HeadlessHost::Tone& t, std::ostream* os) {
  *os << t.hz << " Hz from tick " << t.start << " to " << t.stop;
}
}  // namespace pc

class PcTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::reset(&host); }

  // The characters of a row of page 0, from a 0-based column, count long.
  static std::string text_at(int row, int col, int count) {
    return pc::row_text(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(count));
  }
  static int cursor_row() { return pc::video().row[0]; }
  static int cursor_col() { return pc::video().col[0]; }

  // A software interrupt with AX, BX, CX and DX; the registers it gives back.
  static pc::Regs call(std::uint8_t number, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                       std::uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc::interrupt(number, r);
    return r;
  }

  // A character and attribute into one cell of a page through the BIOS
  // (INT 10h 09h), the page's cursor left where it was.
  static void put_cell(int row, int col, std::uint8_t ch, std::uint8_t attr, int page = 0) {
    auto bh = pc::word(static_cast<std::uint8_t>(page), 0);
    std::uint16_t cursor = call(0x10, 0x0300, bh).dx;
    call(0x10, 0x0200, bh, 0, pc::word(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)));
    call(0x10, pc::word(0x09, ch), static_cast<std::uint16_t>(bh | attr), 1);
    call(0x10, 0x0200, bh, 0, cursor);
  }

  // The active display page, as a program selects it (INT 10h 05h).
  static void select_page(int page) { call(0x10, pc::word(0x05, static_cast<std::uint8_t>(page))); }

  // Whether the speaker sounds now, and at what frequency (0: silent).
  unsigned sounding_hz() const {
    return !host.tones.empty() && host.tones.back().stop == pc::HeadlessHost::kSounding ? host.tones.back().hz : 0;
  }

  pc::HeadlessHost host;
};
