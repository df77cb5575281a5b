/*
 * Checks the code page 437 mappings: a few bytes against known glyphs, then rules that must hold
 * over the byte range, for glyphs, the way back from Unicode and the ASCII substitutes.
 */
#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, GlyphsThatAreEasyToGetWrong) {
  struct {
    std::uint8_t byte;
    char32_t glyph;
  } const cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'},
      {0x1B, U'\u2190'}, {0x7F, U'\u2302'}, {0x9E, U'\u20A7'}, {0xB3, U'\u2502'},
      {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
      {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFF, U'\u00A0'}, {'A', U'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(pc::cp437_glyph(c.byte)), static_cast<std::uint32_t>(c.glyph))
        << "byte " << int{c.byte};
  }
}

TEST(Cp437, NoByteIsShownAsAControlCode) {
  for (int b = 0; b < 256; ++b) {
    char32_t g = pc::cp437_glyph(static_cast<std::uint8_t>(b));
    EXPECT_GE(g, U' ') << b;
    // DEL and the C1 codes 0x80 to 0x9F are refused too; byte 0xFF, shown as U+00A0, falls just
    // past them.
    EXPECT_FALSE(g >= 0x7F && g < 0xA0) << b;
  }
}

TEST(Cp437, EveryGlyphTypedGivesItsByteBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shows as a space, as 0x20 does, and would count as a duplicate.
  for (int b = 1; b < 256; ++b) {
    char32_t g = pc::cp437_glyph(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(g).second) << "glyph of " << b << " twice";
    EXPECT_EQ(pc::cp437_from_unicode(g), b);
  }
  EXPECT_EQ(pc::cp437_from_unicode(U'\u03B2'), 0xE1);  // beta, as people type the sharp s
  // 0x9B is a valid byte but as a code point a C1 control, so it must not pass through unchanged.
  for (char32_t none : {U'\u20AC', U'\u00A4', U'\u0000', char32_t{0x1F600}, char32_t{0x9B}})
    EXPECT_EQ(pc::cp437_from_unicode(none), -1) << static_cast<std::uint32_t>(none);
}

TEST(Cp437, SubstitutesArePrintableAscii) {
  for (int b = 0; b < 256; ++b) {
    char s = pc::cp437_substitute(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(s >= 0x20 && s < 0x7F) << b;
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(s, b);
    }
  }
  // An accented letter keeps its base letter; line pieces and the block become similar ASCII
  // marks.
  EXPECT_EQ(pc::cp437_substitute(0x82), 'e');
  EXPECT_EQ(pc::cp437_substitute(0xC4), '-');
  EXPECT_EQ(pc::cp437_substitute(0xB3), '|');
  EXPECT_EQ(pc::cp437_substitute(0xC9), '+');
  EXPECT_EQ(pc::cp437_substitute(0xDB), '#');
}

}  // namespace
