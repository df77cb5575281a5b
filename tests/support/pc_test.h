// A fresh PC on the headless host for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"
#include "platform/headless_host.h"
#include "platform/pc.h"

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
