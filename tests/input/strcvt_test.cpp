#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/input.h"

namespace {

struct StrcvtCase {
  int opts;
  std::string src;
  std::string want;
};

void PrintTo(const StrcvtCase& c, std::ostream* os) {
  *os << "mask " << c.opts << " on '";
  for (unsigned char ch : c.src) {
    if (ch >= 32 && ch < 127) {
      *os << ch;
    } else {
      const char* hex = "0123456789ABCDEF";
      *os << "\\x" << hex[ch >> 4] << hex[ch & 15];
    }
  }
  *os << "'";
}

class StrcvtTest : public ::testing::TestWithParam<StrcvtCase> {};

// Every case runs twice: between two buffers (src left alone) and in place.
TEST_P(StrcvtTest, ConvertsBetweenBuffersAndInPlace) {
  const StrcvtCase& c = GetParam();

  char src[64];
  char dest[64];
  std::memset(dest, '#', sizeof dest);
  std::strcpy(src, c.src.c_str());
  strcvt(dest, src, c.opts);
  EXPECT_EQ(std::string(dest), c.want);
  EXPECT_EQ(std::string(src), c.src) << "src changed";

  char buf[64];
  std::strcpy(buf, c.src.c_str());
  strcvt(buf, buf, c.opts);
  EXPECT_EQ(std::string(buf), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, StrcvtTest,
    ::testing::Values(
        // 0 and negative masks only copy
        StrcvtCase{0, "  Ab 1  c!  ", "  Ab 1  c!  "}, StrcvtCase{-1, " a  b ", " a  b "},
        StrcvtCase{-300, "x Y", "x Y"}, StrcvtCase{0, "", ""},
        // 1: every blank goes; a tab is no blank
        StrcvtCase{1, " a b  c ", "abc"}, StrcvtCase{1, "a\tb c", "a\tbc"},
        // 2 and 4: ASCII letters or digits, and blanks; codes 128 to 255 go under both
        StrcvtCase{2, "a1 b2!", "a b"}, StrcvtCase{4, "a1 b2!", "1 2"},
        StrcvtCase{6, "a1 b2!", " "}, StrcvtCase{2, "a\xE9z\x80", "az"},
        StrcvtCase{4, "1\xB2" "2\t3", "123"},
        // 8 and 16: the blanks at the start or the end
        StrcvtCase{8, "   a b ", "a b "}, StrcvtCase{8, "\t a", "\t a"}, StrcvtCase{8, "   ", ""},
        StrcvtCase{16, "12   ", "12"}, StrcvtCase{16, "   ", ""}, StrcvtCase{16, "", ""},
        StrcvtCase{16, " a b", " a b"},
        // 32: runs of blanks shrink to one, at the ends too
        StrcvtCase{32, "  a   b  ", " a b "}, StrcvtCase{32, "a \t  b", "a \t b"},
        StrcvtCase{8 + 16 + 32, "  a   b  ", "a b"},
        // 64 and 128: the case of ASCII letters only; together they give lower case
        StrcvtCase{64, "Mixed Case 1", "MIXED CASE 1"},
        StrcvtCase{128, "Mixed Case 1", "mixed case 1"},
        StrcvtCase{192, "Mixed Case 1", "mixed case 1"}, StrcvtCase{64, "\xE9z{`", "\xE9Z{`"},
        StrcvtCase{128, "\xC9Z@[", "\xC9z@["},
        // the fixed order: blanks go (1) before the letter filter (2) could keep them
        StrcvtCase{1 + 2, "a1 b2!", "ab"}, StrcvtCase{16 + 32, "a    ", "a"},
        // 255 and above select all eight (nothing survives 1, 2 and 4 together);
        // 300 is not read as its low bits (44 would keep the digit)
        StrcvtCase{255, "  Ab 1  c!  ", ""}, StrcvtCase{300, "a1", ""},
        StrcvtCase{44, "a1", "1"}, StrcvtCase{127, "a1", ""},
        StrcvtCase{64 + 128 + 32 + 16 + 8, "  Ab   Cd  ", "ab cd"}));

}  // namespace
