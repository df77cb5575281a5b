// The locale's charset through iconv: a Latin-1 locale made for the test
// (localedef into a folder of its own, LOCPATH), and charsets of one byte and
// of several bytes a character.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/charset.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string glyph_of(const pc::Charset& c, unsigned char b) {
  char out[pc::kGlyphUtf8Bytes];
  return {out, c.glyph(b, out)};
}

pc::TypedChar typed(const pc::Charset& c, std::string_view s) { return c.typed(s); }

TEST(CharsetNamed, Latin1ByIconvIsLatin1ByTable) {
  pc::Charset by_iconv = pc::charset_named("ISO-8859-1"), by_table = pc::Charset::latin1();
  for (unsigned b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(glyph_of(by_iconv, byte), glyph_of(by_table, byte)) << b;
    char ch = static_cast<char>(b);
    pc::TypedChar a = by_iconv.typed({&ch, 1}), t = by_table.typed({&ch, 1});
    EXPECT_EQ(a.kind, t.kind) << b;
    EXPECT_EQ(a.byte, t.byte) << b;
    EXPECT_EQ(a.used, t.used) << b;
  }
}

TEST(CharsetNamed, AnotherCharsetOfOneByteShowsWhatItHasAndNoControl) {
  pc::Charset koi8 = pc::charset_named("KOI8-R");
  EXPECT_EQ(glyph_of(koi8, 0xCD), "\xA0");  // the double horizontal line
  EXPECT_EQ(glyph_of(koi8, 0xC4), "");      // the single one is KOI8-R 80h, a C1 control elsewhere
  EXPECT_EQ(glyph_of(koi8, 0x82), "");      // no e acute in KOI8-R
  pc::TypedChar c = typed(koi8, "\xA1");    // the double vertical line
  EXPECT_EQ(c.kind, pc::TypedChar::Byte);
  EXPECT_EQ(c.byte, 0xBA);
  EXPECT_EQ(typed(koi8, "\xC1").kind, pc::TypedChar::NotInCp437);  // Cyrillic a
  EXPECT_EQ(typed(koi8, "\xC1").cp, U'\u0430');
}

TEST(CharsetNamed, ACharsetOfSeveralBytesTakesEachCharacterWhole) {
  pc::Charset euc = pc::charset_named("EUC-JP");
  pc::TypedChar hiragana = typed(euc, "\xA4\xA2x");
  EXPECT_EQ(hiragana.kind, pc::TypedChar::NotInCp437);
  EXPECT_EQ(hiragana.cp, U'\u3042');
  EXPECT_EQ(hiragana.used, 2u);
  EXPECT_EQ(typed(euc, "\xA4").kind, pc::TypedChar::Incomplete);
  EXPECT_EQ(typed(euc, "x").byte, 'x');
  // Its accented letters take more than a byte, a wide cell on its terminals.
  EXPECT_EQ(glyph_of(euc, 0x82), "");
  EXPECT_EQ(glyph_of(euc, 'A'), "A");
}

TEST(CharsetNamed, ACharsetIconvDoesNotKnowIsAsciiAlone) {
  pc::Charset none = pc::charset_named("NO-SUCH-CHARSET");
  EXPECT_FALSE(none.utf8());
  EXPECT_EQ(glyph_of(none, 'A'), "A");
  EXPECT_EQ(glyph_of(none, 0x82), "");
  EXPECT_EQ(typed(none, "\xE9").kind, pc::TypedChar::BrokenUtf8);
}

// LC_CTYPE set for one test and put back after it.
class LocaleCharset : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
  void TearDown() override {
    std::setlocale(LC_CTYPE, saved_.c_str());
    if (!dir_.empty()) remove_scratch_dir(dir_);
    unsetenv("LOCPATH");
  }
  // A French Latin-1 locale made into a folder of the test's own.
  void make_latin1_locale() {
    dir_ = scratch_dir("latin1");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string command = "localedef -i fr_FR -f ISO-8859-1 '" + (dir_ / "fr_FR.ISO-8859-1").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", dir_.c_str(), 1);
  }

 private:
  std::string saved_;
  std::filesystem::path dir_;
};

TEST_F(LocaleCharset, ALatin1LocaleShowsAndTakesItsLettersAsThemselves) {
  make_latin1_locale();
  ASSERT_NE(std::setlocale(LC_CTYPE, "fr_FR.ISO-8859-1"), nullptr);
  pc::Charset c = pc::locale_charset();
  EXPECT_FALSE(c.utf8());
  const std::string letters = "\xE9\xFC\xF1\xC4\xA3";  // e acute, u umlaut, n tilde, A umlaut, pound
  const std::string cp437 = "\x82\x81\xA4\x8E\x9C";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(glyph_of(c, static_cast<unsigned char>(cp437[i])), letters.substr(i, 1)) << i;
    pc::TypedChar t = c.typed(letters.substr(i, 1));
    EXPECT_EQ(t.kind, pc::TypedChar::Byte) << i;
    EXPECT_EQ(t.byte, static_cast<unsigned char>(cp437[i])) << i;
  }
}

TEST_F(LocaleCharset, TheCLocaleShowsAsciiAndTakesHighBytesAsLatin1) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  pc::Charset c = pc::locale_charset();
  EXPECT_FALSE(c.utf8());
  EXPECT_EQ(glyph_of(c, 'A'), "A");
  EXPECT_EQ(glyph_of(c, 0x82), "");
  EXPECT_EQ(typed(c, "\xE9").byte, 0x82);
}

TEST_F(LocaleCharset, AUtf8LocaleIsUtf8) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_TRUE(pc::locale_charset().utf8());
}

}  // namespace
