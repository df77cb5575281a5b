// Text field entry on the headless PC: the buffer, the cursor, the screen and
// the tones after a run of keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input.h"
#include "screen/screen.h"
#include "tests/support/cases.h"
#include "tests/support/pc_test.h"

namespace {

using namespace std::string_literals;

// Codes above 127 have to reach for_char as 128 to 255, hence the cast from a char that may be
// signed.
void add(std::vector<std::uint16_t>& keys, const char* text) {
  for (; *text != '\0'; ++text) keys.push_back(bios::for_char(static_cast<std::uint8_t>(*text)));
}
void add(std::vector<std::uint16_t>& keys, std::uint16_t bios_word) { keys.push_back(bios_word); }

// Keystrokes from typed text and BIOS words, in order.
template <class... Parts>
std::vector<std::uint16_t> keys(Parts... parts) {
  // The comma fold runs left to right, so the keys keep the order of the arguments; each part
  // picks the text or the word overload by its type.
  std::vector<std::uint16_t> v;
  (add(v, parts), ...);
  return v;
}

constexpr int kReadsOn = 1000;  // the keys ran out with the entry still open

struct Placed {
  int row, col;  // BIOS coordinates
  std::string text;
};

// The rows name the members they set, and designated initializers must follow the order of
// declaration, so moving a member breaks rows that use it.
struct EntryCase {
  const char* name = "";
  // The arguments; the defaults are the application's settings.
  int maxlen = 30, exitmask = 1;
  // Signed, because an extended key is given as its negated scan code: -80 is Down and is stored
  // as byte 0xB0 (256 - 80). An ordinary 224 has the same bits as -32 but does not end the entry,
  // while Alt-D, whose code is -32, does.
  signed char termchar = 0;
  // bsmode 0 lets Backspace erase, 1 Del, 2 both and -1 neither; the key that may not erase beeps.
  // With stay_sw 0 the entry ends with -2 once maxlen characters are in, and with 1 it stays open
  // and beeps at further ones.
  int beep_sw = 1, bsmode = 0, stay_sw = 1;
  std::vector<std::uint16_t> keys = {};
  int result = 0;
  // Compared by length, zeros included, so the rows need the s suffix: a plain literal would stop
  // at its first zero.
  std::string buffer = "";  // its first bytes afterwards; the rest stay as they were
  std::vector<Placed> screen = {};
  int row = 5, col = 10;  // the cursor afterwards
  int tones = 0;          // short tones
  int start_row = 5, start_col = 10;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// Not zero, so a stray terminator shows as well, and not among the characters the cases type.
constexpr char kUntouched = 'X';

class GetcstrTest : public PcTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GetcstrTest, LeavesBufferCursorScreenAndTones) {
  const EntryCase& c = GetParam();
  // Larger than the longest accepted field, 2000 characters, by ten bytes, so that a write behind
  // the terminator lands in checked memory.
  std::vector<char> buffer(2010, kUntouched);
  curlocat(c.start_row, c.start_col);
  for (std::uint16_t k : c.keys) host.press(k);
  auto call = [&] {
    return getcstr(c.maxlen, c.exitmask, c.termchar, c.beep_sw, c.bsmode, buffer.data(), c.stay_sw);
  };
  // Here the exception is the expected outcome: each scripted key was taken and getcstr still
  // asked for another.
  if (c.result == kReadsOn) {
    EXPECT_THROW(call(), pc::OutOfKeys);
  } else {
    EXPECT_EQ(call(), c.result);
  }
  // Keys left over would mean that the entry ended too early, even if the return code happened to
  // match.
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(std::string(buffer.data(), c.buffer.size()), c.buffer);
  // getcstr may touch only the bytes it stored or erased. For a refused maxlen the expected text
  // is empty, so this loop covers the whole buffer.
  for (std::size_t i = c.buffer.size(); i < buffer.size(); ++i) {
    ASSERT_EQ(buffer[i], kUntouched) << "byte " << i << " was written";
  }
  for (const Placed& p : c.screen) EXPECT_EQ(text_at(p.row, p.col, static_cast<int>(p.text.size())), p.text);
  EXPECT_EQ(cursor_row(), c.row);
  EXPECT_EQ(cursor_col(), c.col);
  ASSERT_EQ(host.tones.size(), static_cast<std::size_t>(c.tones));
  for (const auto& t : host.tones) {
    EXPECT_EQ(t.hz, 500u);
    EXPECT_EQ(t.stop - t.start, 2u);  // shrtbeep
  }
}

// Erasing leaves zeros: "abc", two Backspaces and d give a, d, 0, 0. The terminating character may
// follow a full field: with maxlen 2, "abc;" refuses c, then stores the semicolon and a zero, four
// bytes in all, so a caller that uses one needs maxlen + 2 bytes. In the wrap case a stands in
// column 79 and b in column 0 of the next row; the first Backspace blanks b, the second empties
// the buffer but leaves a on the screen, and the third beeps.
const EntryCase kCases[] = {
    // The range of maxlen.
    {.name = "maxlen_0_is_refused_buffer_untouched", .maxlen = 0, .result = -1, .buffer = ""},
    {.name = "maxlen_2001_is_refused_buffer_untouched", .maxlen = 2001, .result = -1, .buffer = ""},
    {.name = "maxlen_negative_is_refused", .maxlen = -5, .result = -1, .buffer = ""},
    {.name = "maxlen_1_is_accepted", .maxlen = 1, .keys = keys("ab\r"), .result = 13, .buffer = "a\0"s,
     .screen = {{5, 10, "a "}}, .col = 11, .tones = 1},
    {.name = "maxlen_2000_is_accepted", .maxlen = 2000, .keys = keys("a\r"), .result = 13, .buffer = "a\0"s,
     .col = 11},

    // The application's settings.
    {.name = "letters_then_enter", .keys = keys("abc\r"), .result = 13, .buffer = "abc\0"s,
     .screen = {{5, 10, "abc "}}, .col = 13},
    {.name = "enter_at_once_leaves_it_empty", .keys = keys("\r"), .result = 13, .buffer = "\0"s},
    {.name = "backspace_on_empty_field_beeps", .keys = keys("\b\r"), .result = 13, .buffer = "\0"s,
     .tones = 1},
    {.name = "full_field_refuses_the_third", .maxlen = 2, .keys = keys("abc\r"), .result = 13,
     .buffer = "ab\0"s, .screen = {{5, 10, "ab "}}, .col = 12, .tones = 1},
    {.name = "del_and_up_only_beep", .keys = keys("a", bios::kDel, bios::kUp, "\r"), .result = 13,
     .buffer = "a\0"s, .screen = {{5, 10, "a "}}, .col = 11, .tones = 2},
    {.name = "every_other_extended_key_and_ctrl_c_beep",
     .keys = keys(bios::kLeft, bios::kRight, bios::kDown, bios::kHome, bios::kEnd, bios::kPgUp, bios::kPgDn,
                  bios::kShiftTab, bios::kIns, bios::f(1), bios::kCtrlC, bios::kCtrlBreak, "\r"),
     .result = 13, .buffer = "\0"s, .screen = {{5, 10, " "}}, .tones = 12},
    {.name = "tab_and_controls_are_stored_and_echoed", .keys = keys("\t\x1b\x01\x7f\r"), .result = 13,
     .buffer = "\t\x1b\x01\x7f\0"s, .screen = {{5, 10, "\t\x1b\x01\x7f "}}, .col = 14},
    {.name = "characters_above_127_are_stored", .keys = keys(0x0082, 0x48E0, 0x00FF, "\r"), .result = 13,
     .buffer = "\x82\xE0\xFF\0"s, .screen = {{5, 10, "\x82\xE0\xFF"}}, .col = 13},
    {.name = "backspace_erases_and_the_next_goes_there", .keys = keys("abc\b\bd\r"), .result = 13,
     .buffer = "ad\0\0"s, .screen = {{5, 10, "ad  "}}, .col = 12},
    {.name = "a_full_field_still_erases_and_ends", .maxlen = 2, .keys = keys("abc\bd\r"), .result = 13,
     .buffer = "ad\0"s, .screen = {{5, 10, "ad "}}, .col = 12, .tones = 1},

    // stay_sw 0: a full field ends the entry.
    {.name = "stay_0_maxlen_1_ends_on_the_first", .maxlen = 1, .stay_sw = 0, .keys = keys("a"), .result = -2,
     .buffer = "a\0"s, .screen = {{5, 10, "a"}}, .col = 11},
    {.name = "stay_0_ends_when_full", .maxlen = 3, .stay_sw = 0, .keys = keys("ab\bbc"), .result = -2,
     .buffer = "abc\0"s, .screen = {{5, 10, "abc "}}, .col = 13},

    // The exit-key mask.
    {.name = "mask_0_keeps_reading", .exitmask = 0, .keys = keys("ab\r", bios::kDown, "\t"), .result = kReadsOn,
     .buffer = "ab\r\t\0"s, .screen = {{5, 10, "ab\r\t"}}, .col = 14, .tones = 1},
    {.name = "mask_0_ends_on_a_full_field", .maxlen = 2, .exitmask = 0, .stay_sw = 0, .keys = keys("a\r"),
     .result = -2, .buffer = "a\r\0"s, .col = 12},
    {.name = "mask_0_ends_on_the_terminating_character", .exitmask = 0, .termchar = ';', .keys = keys("a\r;"),
     .result = ';', .buffer = "a\r;\0"s, .col = 13},
    {.name = "mask_minus_1_selects_none", .maxlen = 2, .exitmask = -1, .stay_sw = 0,
     .keys = keys(bios::kDown, bios::kUp, bios::kRight, bios::kLeft, bios::kEnd, bios::kHome, bios::kShiftTab,
                  bios::kPgUp, bios::kPgDn, "\t\r"),
     .result = -2, .buffer = "\t\r\0"s, .col = 12, .tones = 9},
    {.name = "mask_1025_is_down_and_enter_down", .exitmask = 1024 + 1, .keys = keys(bios::kUp, "a", bios::kDown),
     .result = -80, .buffer = "a\0"s, .screen = {{5, 10, "a "}}, .col = 11, .tones = 1},
    {.name = "mask_1025_is_down_and_enter_enter", .exitmask = 1024 + 1, .keys = keys("\t\r"), .result = 13,
     .buffer = "\t\0"s, .col = 11},
    {.name = "mask_8_tab_ends_enter_is_stored", .exitmask = 8, .keys = keys("a\r\t"), .result = 9,
     .buffer = "a\r\0"s, .screen = {{5, 10, "a\r "}}, .col = 12},

    // The terminating character.
    {.name = "termchar_59_is_stored_and_echoed", .termchar = 59, .keys = keys("ab;"), .result = 59,
     .buffer = "ab;\0"s, .screen = {{5, 10, "ab; "}}, .col = 13},
    {.name = "termchar_59_follows_a_full_field", .maxlen = 2, .termchar = 59, .keys = keys("abc;"), .result = 59,
     .buffer = "ab;\0"s, .screen = {{5, 10, "ab; "}}, .col = 13, .tones = 1},
    {.name = "termchar_minus_80_is_down", .termchar = -80, .keys = keys("a", bios::kDown), .result = -80,
     .buffer = "a\xB0\0"s, .screen = {{5, 10, "a\xB0 "}}, .col = 12},
    {.name = "termchar_minus_32_is_no_ordinary_224", .termchar = static_cast<signed char>(0xE0),
     .keys = keys(0x48E0, bios::alt('d')), .result = -32, .buffer = "\xE0\xE0\0"s, .col = 12},
    {.name = "termchar_8_makes_backspace_end", .termchar = 8, .keys = keys("ab\b"), .result = 8,
     .buffer = "ab\b\0"s, .screen = {{5, 10, "ab\b"}}, .col = 13},
    {.name = "an_exit_key_wins_over_termchar", .termchar = 13, .keys = keys("a\r"), .result = 13,
     .buffer = "a\0"s, .col = 11},

    // Backspace modes.
    {.name = "bsmode_1_del_erases_backspace_refused", .bsmode = 1, .keys = keys("ab\b", bios::kDel, "\r"),
     .result = 13, .buffer = "a\0\0"s, .screen = {{5, 10, "a "}}, .col = 11, .tones = 1},
    {.name = "bsmode_minus_1_both_refused", .bsmode = -1, .keys = keys("ab\b", bios::kDel, "\r"), .result = 13,
     .buffer = "ab\0"s, .screen = {{5, 10, "ab "}}, .col = 12, .tones = 2},
    {.name = "bsmode_2_both_erase", .bsmode = 2, .keys = keys("abc\b", bios::kDel, "\r"), .result = 13,
     .buffer = "a\0\0\0"s, .screen = {{5, 10, "a  "}}, .col = 11},
    {.name = "bsmode_2_on_empty_field_beeps", .bsmode = 2, .keys = keys("\b", bios::kDel, "\r"), .result = 13,
     .buffer = "\0"s, .tones = 2},

    {.name = "beep_sw_0_is_silent", .maxlen = 2, .beep_sw = 0,
     .keys = keys("\b", bios::kDel, bios::kUp, bios::kCtrlC, "abc\r"), .result = 13, .buffer = "ab\0"s,
     .col = 12},

    // At the edges of the screen.
    {.name = "last_cell_of_the_screen_is_written_over", .keys = keys("abc\r"), .result = 13,
     .buffer = "abc\0"s, .screen = {{24, 78, "ac"}}, .row = 24, .col = 79, .start_row = 24, .start_col = 78},
    {.name = "a_field_wraps_and_erases_back_to_column_0", .keys = keys("ab\b\b\b\r"), .result = 13,
     .buffer = "\0\0\0"s, .screen = {{5, 79, "a"}, {6, 0, " "}}, .row = 6, .col = 0, .tones = 1,
     .start_row = 5, .start_col = 79},
};

INSTANTIATE_TEST_SUITE_P(Cases, GetcstrTest, ::testing::ValuesIn(kCases),
                         CaseName());

// Each weight alone selects exactly its key: the other ten are refused, or
// stored when they are Tab or Enter.
TEST_F(PcTest, EachWeightOfTheMaskSelectsOneKey) {
  // Weight, BIOS word and expected return code of the eleven keys. The code is positive for Tab
  // and Enter, which have a character, and a negated scan code for the others.
  const struct {
    int weight;
    std::uint16_t key;
    int code;
  } exits[] = {{1024, bios::kDown, -80}, {512, bios::kUp, -72},      {256, bios::kRight, -77},
               {128, bios::kLeft, -75},  {64, bios::kEnd, -79},      {32, bios::kHome, -71},
               {16, bios::kShiftTab, -15}, {8, bios::kTab, 9},       {4, bios::kPgUp, -73},
               {2, bios::kPgDn, -81},    {1, bios::kEnter, 13}};
  for (const auto& selected : exits) {
    // The rounds share one simulated machine, so the state and the tones of the previous weight
    // must go before this one is counted.
    pc::reset(&host);
    host.tones.clear();
    std::string stored;
    for (const auto& other : exits) {
      if (other.key == selected.key) continue;
      host.press(other.key);
      // A positive code marks Tab or Enter, which are ordinary characters when not selected and so
      // end up in the buffer.
      if (other.code > 0) stored += static_cast<char>(other.code);
    }
    host.press(selected.key);
    char buffer[40];
    EXPECT_EQ(getcstr(30, selected.weight, 0, 1, 0, buffer, 1), selected.code) << selected.weight;
    EXPECT_EQ(std::string(buffer), stored) << selected.weight;
    // Of the ten other keys, the ones not stored must beep. With Down selected, Tab and Enter are
    // stored and 8 tones remain; with Enter selected only Tab is stored, which leaves 9.
    EXPECT_EQ(host.tones.size(), 10 - stored.size()) << selected.weight;
  }
}

TEST_F(PcTest, MasksOfTheSumOfAllWeightsOrMoreSelectEveryKey) {
  const std::uint16_t all[] = {bios::kDown, bios::kUp,  bios::kRight, bios::kLeft, bios::kEnd, bios::kHome,
                               bios::kShiftTab, bios::kTab, bios::kPgUp, bios::kPgDn, bios::kEnter};
  // 2047 is the sum of the eleven weights. Above it the separate bits no longer count: 2048 and 1
  // << 20 contain none of the weights and 3000 lacks 1024, 64, 4, 2 and 1, yet each key must still
  // end the entry.
  for (int mask : {2047, 2048, 3000, 32767, 1 << 20}) {
    for (std::uint16_t key : all) {
      host.type("x");
      host.press(key);
      char buffer[8];
      int result = getcstr(5, mask, 0, 1, 0, buffer, 1);
      // A key with a character returns that character, and one whose low byte is 0 returns its
      // negated high byte, such as -80 for Down.
      EXPECT_EQ(result, pc::lo(key) != 0 ? pc::lo(key) : -pc::hi(key)) << "mask " << mask;
      EXPECT_EQ(std::string(buffer), "x");
    }
  }
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(PcTest, EveryCallStartsWithAnEmptyBuffer) {
  char buffer[8] = "old";
  host.type("\r");
  curlocat(3, 3);
  EXPECT_EQ(getcstr(5, 1, 0, 1, 0, buffer, 1), 13);
  // Only the first byte of "old" is cleared; the l and the d behind it stay.
  EXPECT_EQ(std::string(buffer, 4), "\0ld\0"s);
  EXPECT_EQ(text_at(3, 3, 3), "   ");  // no redisplay
}

}  // namespace
