// Code page 437 in UTF-8 and in Latin-1, the charsets every platform knows.
#include <gtest/gtest.h>

#include <string>

#include "platform/charset.h"

namespace {

std::string glyph_of(const pc::Charset& c, unsigned char b) {
  char out[pc::kGlyphUtf8Bytes];
  return {out, c.glyph(b, out)};
}

// Letters a French, German or Spanish sysop types, with their code page 437
// bytes and their Latin-1 bytes.
struct Letter {
  unsigned char cp437;
  unsigned char latin1;
};
constexpr Letter kLetters[] = {{0x82, 0xE9}, {0x81, 0xFC}, {0xA4, 0xF1}, {0x8E, 0xC4}, {0x9C, 0xA3}};

TEST(Charset, Utf8ShowsEveryGlyphAsCodePage437Does) {
  pc::Charset utf8;
  EXPECT_TRUE(utf8.utf8());
  for (unsigned b = 0; b < 256; ++b) {
    char want[pc::kGlyphUtf8Bytes];
    EXPECT_EQ(glyph_of(utf8, static_cast<unsigned char>(b)),
              std::string(want, pc::cp437_to_utf8(static_cast<unsigned char>(b), want)));
  }
  pc::TypedChar c = utf8.typed("\xC3\xA9");
  EXPECT_EQ(c.kind, pc::TypedChar::Byte);
  EXPECT_EQ(c.byte, 0x82);
  EXPECT_EQ(c.used, 2u);
}

TEST(Charset, Latin1ShowsAndTakesItsLettersAsThemselves) {
  pc::Charset latin1 = pc::Charset::latin1();
  EXPECT_FALSE(latin1.utf8());
  for (const Letter& l : kLetters) {
    EXPECT_EQ(glyph_of(latin1, l.cp437), std::string(1, static_cast<char>(l.latin1))) << int(l.cp437);
    char typed = static_cast<char>(l.latin1);
    pc::TypedChar c = latin1.typed({&typed, 1});
    EXPECT_EQ(c.kind, pc::TypedChar::Byte) << int(l.latin1);
    EXPECT_EQ(c.byte, l.cp437) << int(l.latin1);
    EXPECT_EQ(c.used, 1u);
  }
  EXPECT_EQ(glyph_of(latin1, 'A'), "A");
  EXPECT_EQ(glyph_of(latin1, 0x00), " ");
  EXPECT_EQ(glyph_of(latin1, 0x15), "\xA7");  // the section sign
  EXPECT_EQ(glyph_of(latin1, 0xC4), "");      // box drawing: none in Latin-1
  EXPECT_EQ(glyph_of(latin1, 0x7F), "");      // the house
  EXPECT_EQ(glyph_of(latin1, 0xFF), "\xA0");  // the no-break space
  EXPECT_EQ(latin1.typed("\xA4").kind, pc::TypedChar::NotInCp437);  // the currency sign
  EXPECT_EQ(latin1.typed("\xA4").cp, U'\u00A4');
}

// However the charset maps them, no glyph goes out as a control: C0, DEL or C1.
TEST(Charset, NoGlyphIsEverAControlByte) {
  std::array<std::uint8_t, 256> glyphs{};
  std::array<char32_t, 256> chars{};
  for (unsigned b = 0; b < 256; ++b) glyphs[b] = static_cast<std::uint8_t>(b);
  pc::Charset c = pc::Charset::of_bytes(glyphs, chars);
  for (unsigned b = 0; b < 256; ++b) {
    std::string g = glyph_of(c, static_cast<unsigned char>(b));
    bool control = b < 0x20 || (b >= 0x7F && b < 0xA0);
    EXPECT_EQ(g, control ? "" : std::string(1, static_cast<char>(b))) << b;
  }
}

}  // namespace
