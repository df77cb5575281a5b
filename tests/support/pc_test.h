// A fresh PC on the headless host for every test.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/bios_keys.h"
#include "platform/headless_host.h"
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

  pc::HeadlessHost host;
};
