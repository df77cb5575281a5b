/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions. Chosen glyphs are
 * compared with a table, then a sweep shows that bytes 1 to 255 give distinct printable
 * characters. That distinctness is what lets the reverse lookup return the same byte.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"

namespace {

TEST(Cp437, AsciiIsItselfAndTheGlyphsEasyToGetWrongAreRight) {
  for (unsigned b = 32; b < 127; ++b) EXPECT_EQ(pc::cp437_to_unicode(static_cast<unsigned char>(b)), b);
  const std::pair<unsigned char, char32_t> glyphs[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x1B, U'\u2190'},
      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x81, U'\u00FC'}, {0x9E, U'\u20A7'}, {0xB3, U'\u2502'},
      {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [byte, glyph] : glyphs) EXPECT_EQ(pc::cp437_to_unicode(byte), glyph) << int(byte);
}

TEST(Cp437, EveryByteButZeroHasAPrintableGlyphOfItsOwn) {
  std::set<char32_t> seen;
  // Byte 0 gives a space, as byte 0x20 does, so including it would fail the uniqueness check.
  for (unsigned b = 1; b < 256; ++b) {
    char32_t u = pc::cp437_to_unicode(static_cast<unsigned char>(b));
    EXPECT_TRUE(u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0)) << b;  // no control character
    EXPECT_TRUE(seen.insert(u).second) << b;
  }
}

}  // namespace

namespace {

TEST(Cp437, EveryGlyphTypedGivesItsByteBack) {
  for (unsigned b = 1; b < 256; ++b)
    EXPECT_EQ(pc::cp437_from_unicode(pc::cp437_to_unicode(static_cast<unsigned char>(b))), static_cast<int>(b));
  EXPECT_EQ(pc::cp437_from_unicode(U'\u03B2'), 0xE1);  // beta, as people type the sharp s
  // -1 means no byte: 0x9B here is a Unicode control code, not the byte 0x9B.
  for (char32_t none : {U'\u20AC', U'\u00A4', U'\u0000', char32_t{0x1F600}, char32_t{0x9B}})
    EXPECT_EQ(pc::cp437_from_unicode(none), -1) << static_cast<std::uint32_t>(none);
}

}  // namespace
