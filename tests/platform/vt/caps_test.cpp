#include "platform/vt/caps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vt/known_keys.h"
#include "tests/support/cases.h"

namespace {

using pc::LinePadding;

// terminfo(5): a delay "$<ms>" (at most one decimal, then "*" per line
// affected, "/" mandatory) is advisory on a terminal with XON/XOFF and
// mandatory with "/"; the pad characters fill it at the line's speed.
const LinePadding kXonAt9600{false, 960, '\0'};      // the line paces itself: advisory delays are not needed
const LinePadding kNoXonAt9600{true, 960, '\0'};     // every delay is needed
const LinePadding kNoXonPadDel{true, 960, '\x7f'};   // the entry's pad character
const LinePadding kSpeedUnknown{true, 0, '\0'};

struct PaddingCase {
  const char* name;
  std::string in;
  LinePadding line;
  int affected;
  std::string out;
};

class Padding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, DelaysBecomePadCharactersOrNothingAndNeverText) {
  const PaddingCase& c = GetParam();
  EXPECT_EQ(pc::padded(c.in, c.line, c.affected), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Padding,
    ::testing::Values(
        // vt100's own strings: advisory delays, and the terminal has xon.
        PaddingCase{"AdvisoryAfterSgr0DroppedWithXon", "\x1b[m\x0f$<2>", kXonAt9600, 1, "\x1b[m\x0f"},
        PaddingCase{"AdvisoryAfterCupDroppedWithXon", "\x1b[3;6H$<5>", kXonAt9600, 1, "\x1b[3;6H"},
        // 100 ms at 960 characters a second: 96 pad characters, even with xon.
        PaddingCase{"MandatoryInFlashHonouredWithXon", "\x1b[?5h$<100/>\x1b[?5l", kXonAt9600, 1,
                    "\x1b[?5h" + std::string(96, '\0') + "\x1b[?5l"},
        // 50 ms: 48 characters; 2.5 ms: 2.4, so 2.
        PaddingCase{"AdvisoryHonouredWithoutXon", "\x1b[J$<50>", kNoXonAt9600, 1, "\x1b[J" + std::string(48, '\0')},
        PaddingCase{"TenthsOfAMillisecond", "x$<2.5>", kNoXonAt9600, 1, "x" + std::string(2, '\0')},
        PaddingCase{"FinerThanATenthIsNotCounted", "x$<2.59>", kNoXonAt9600, 1, "x" + std::string(2, '\0')},
        // 10 ms a line over 3 lines: 30 ms, 28.8 characters.
        PaddingCase{"PerLineTimesTheLinesAffected", "\x1b[L$<10*>", kNoXonAt9600, 3, "\x1b[L" + std::string(28, '\0')},
        PaddingCase{"PerLineAndMandatoryInEitherOrder", "a$<10*/>b$<10/*>c", kXonAt9600, 2,
                    "a" + std::string(19, '\0') + "b" + std::string(19, '\0') + "c"},
        PaddingCase{"ThePadCharacterOfTheEntry", "$<5>", kNoXonPadDel, 1, std::string(4, '\x7f')},
        PaddingCase{"AtAnUnknownSpeedNothingFillsIt", "a$<100/>b", kSpeedUnknown, 1, "ab"},
        // What is no delay stays as it is.
        PaddingCase{"NoDigitsIsNoDelay", "$<x>", kXonAt9600, 1, "$<x>"},
        PaddingCase{"UnclosedIsNoDelay", "a$<5", kXonAt9600, 1, "a$<5"},
        PaddingCase{"ADollarAloneStays", "$5 $", kXonAt9600, 1, "$5 $"},
        PaddingCase{"EveryDelayOfAString", "$<1>a$<2>b$<3>", kXonAt9600, 1, "ab"}),
    CaseName());

TEST(Caps, TheResetIsKeypadOffNormalCursorShownAndTheNormalScreen) {
  pc::Caps caps;
  caps.keypad_off = "<rmkx>";
  caps.normal = "<sgr0>";
  caps.frame.show_cursor = "<cnorm>";
  caps.leave_screen = "<rmcup>";
  caps.keypad_on = "<smkx>";
  caps.enter_screen = "<smcup>";
  EXPECT_EQ(pc::reset_bytes(caps), "<rmkx><sgr0><cnorm><rmcup>");
  caps.leave_screen.clear();  // no alternate screen
  EXPECT_EQ(pc::reset_bytes(caps), "<rmkx><sgr0><cnorm>");
}

TEST(Caps, TheKnownKeysAreTheEntrysEscapeSequencesOfTheNamesItReads) {
  pc::Caps caps;
  caps.keys = {{"kcuu1", "\x1bOA"}, {"kf1", "\x1bOP"}, {"kLFT", "\x1b[1;2D"}, {"kbs", "\x7f"},
               {"kdch1", "\x1b"}, {"kxyz", "\x1b[99~"}};
  std::vector<std::string> names = pc::known_key_names();
  for (const char* name : {"kcuu1", "kf1", "kLFT", "kdch1"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  std::vector<pc::KnownSequence> known = pc::known_keys(caps);
  auto has = [&](const std::string& bytes, pc::Key key, int mods) {
    for (const pc::KnownSequence& k : known)
      if (k.bytes == bytes) return k.key == key && k.mods == mods;
    return false;
  };
  EXPECT_TRUE(has("\x1bOA", pc::Key::Up, 0));
  EXPECT_TRUE(has("\x1bOP", pc::Key::F1, 0));
  EXPECT_TRUE(has("\x1b[1;2D", pc::Key::Left, pc::kShift));
  // A single byte is decoded as a character, and a name the parser does not
  // look for is no key of its.
  EXPECT_EQ(known.size(), 3u);
}

}  // namespace
