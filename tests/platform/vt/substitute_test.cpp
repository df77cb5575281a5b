#include "platform/vt/substitute.h"

#include <gtest/gtest.h>

namespace {

TEST(Substitute, EveryByteHasAPrintableAsciiStandIn) {
  for (int b = 0; b < 256; ++b) {
    char s = pc::cp437_substitute(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(s >= 0x20 && s < 0x7F) << b;
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(s, b);
    }
  }
  const std::pair<std::uint8_t, char> looks[] = {
      {0x82, 'e'}, {0x9A, 'U'}, {0xC4, '-'}, {0xB3, '|'}, {0xC9, '+'}, {0xCD, '='},
      {0xDB, '#'}, {0xE1, 'B'}, {0xFF, ' '}, {0x18, '^'}, {0x00, ' '},
  };
  for (auto [byte, stand_in] : looks) EXPECT_EQ(pc::cp437_substitute(byte), stand_in) << int{byte};
}

}  // namespace
