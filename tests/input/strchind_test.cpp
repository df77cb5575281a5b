/*
 * Checks strchind against a table of characters and strings, comparing each returned index with
 * the expected one.
 */
#include <gtest/gtest.h>

#include "input/input.h"

namespace {

struct FindCase {
  int ch;
  const char* str;
  // -1 when ch does not occur in str
  int index;
};

TEST(Strchind, GivesTheFirstIndexTheTerminatorIncluded) {
  // The last two rows look for the same byte: 0xC5 is 197, and 197 - 256 = -59.
  for (auto [ch, str, index] : {FindCase{0, "A9XP", 4}, {'X', "A9XP", 2}, {'/', "A9XP", -1},
                                {'A', "A9XP", 0}, {'P', "A9XP", 3}, {'x', "A9XP", -1},
                                {0, "", 0}, {'a', "", -1}, {'a', "banana", 1},
                                // compared as 8-bit values
                                {'A' + 256, "A9XP", 0}, {0xC5, "a\xC5", 1}, {-59, "a\xC5", 1}})
    EXPECT_EQ(strchind(ch, str), index) << ch << " in '" << str << "'";
}

}  // namespace
