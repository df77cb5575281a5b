// The keystroke reader on the headless PC: key codes, input classes, the
// calls it makes to the BIOS keyboard service.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "tests/support/cases.h"
#include "tests/support/pc_test.h"

namespace {

using Tone = pc::HeadlessHost::Tone;

struct KeyCase {
  const char* name;
  std::uint16_t bios_word;  // scan code high, character code low
  int getkey_result;        // 0 ordinary, 1 extended or break
  int getkey_code;          // what getkey stores
  int key_code;             // what get_chr gives in input class 0
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeys[] = {
    {"letter_a", 0x1E61, 0, 97, 97},
    {"letter_Z", 0x2C5A, 0, 90, 90},
    {"digit_5", 0x0635, 0, 53, 53},
    {"blank", 0x3920, 0, 32, 32},
    {"backspace", bios::kBackspace, 0, 8, 8},
    {"tab", bios::kTab, 0, 9, 9},
    {"line_feed", bios::kLineFeed, 0, 10, 10},
    {"enter", bios::kEnter, 0, 13, 13},
    {"esc", bios::kEsc, 0, 27, 27},
    {"ctrl_a", 0x1E01, 0, 1, 1},
    {"ctrl_backspace", 0x0E7F, 0, 127, 127},
    {"alt_keypad_130", 0x0082, 0, 130, 130},
    {"grey_arrow_prefix_224", 0x48E0, 0, 224, 224},
    {"character_255", 0x00FF, 0, 255, 255},
    {"ctrl_c", bios::kCtrlC, 1, 3, -3},
    {"ctrl_break", bios::kCtrlBreak, 1, 3, -3},
    {"shift_tab", bios::kShiftTab, 1, 15, -15},
    {"f1", bios::f(1), 1, 59, -59},
    {"f5", bios::f(5), 1, 63, -63},
    {"f10", bios::f(10), 1, 68, -68},
    {"shift_f1", bios::shift_f(1), 1, 84, -84},
    {"alt_f10", bios::alt_f(10), 1, 113, -113},
    {"home", bios::kHome, 1, 71, -71},
    {"up", bios::kUp, 1, 72, -72},
    {"pgup", bios::kPgUp, 1, 73, -73},
    {"left", bios::kLeft, 1, 75, -75},
    {"right", bios::kRight, 1, 77, -77},
    {"end", bios::kEnd, 1, 79, -79},
    {"down", bios::kDown, 1, 80, -80},
    {"pgdn", bios::kPgDn, 1, 81, -81},
    {"ins", bios::kIns, 1, 82, -82},
    {"del", bios::kDel, 1, 83, -83},
    {"ctrl_left", bios::kCtrlLeft, 1, 115, -115},
    {"ctrl_right", bios::kCtrlRight, 1, 116, -116},
    {"ctrl_end", bios::kCtrlEnd, 1, 117, -117},
    {"ctrl_home", bios::kCtrlHome, 1, 119, -119},
    {"alt_x", 0x2D00, 1, 45, -45},
    {"scan_255", 0xFF00, 1, 255, -255},
};

class KeyCodeTest : public PcTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodeTest, GetkeyTellsOrdinaryFromExtended) {
  const KeyCase& c = GetParam();
  host.press(c.bios_word);
  int code = -1;
  EXPECT_EQ(getkey(&code), c.getkey_result);
  EXPECT_EQ(code, c.getkey_code);
}

TEST_P(KeyCodeTest, GetChrGivesTheKeyCodeInEveryOpenInputClass) {
  const KeyCase& c = GetParam();
  for (int inclass : {0, 3, -1}) {
    host.press(c.bios_word);
    EXPECT_EQ(get_chr(inclass), c.key_code) << "input class " << inclass;
  }
  EXPECT_TRUE(host.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeTest, ::testing::ValuesIn(kKeys),
                         CaseName());

struct ClassCase {
  int inclass;
  std::uint16_t bios_word;
  int key_code;  // 0: refused with the error tone
};

void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << "class " << c.inclass << ", key " << std::hex << c.bios_word;
}

class InputClassTest : public PcTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(InputClassTest, AdmitsItsCharactersAndBeepsAtTheRest) {
  const ClassCase& c = GetParam();
  host.press(c.bios_word);
  host.type("!");  // the next keystroke is still there after a refused one
  EXPECT_EQ(get_chr(c.inclass), c.key_code);
  if (c.key_code == 0) {
    EXPECT_EQ(host.tones, (std::vector<Tone>{{0, 4, 500}}));  // beep
  } else {
    EXPECT_TRUE(host.tones.empty());
  }
  int code = 0;
  EXPECT_EQ(getkey(&code), 0);
  EXPECT_EQ(code, '!');
}

std::vector<ClassCase> class_cases() {
  std::vector<ClassCase> cases = {
      // Class 1: letters, the blank and the white-space controls 9 to 13.
      {1, 0x1E61, 'a'}, {1, 0x2C5A, 'Z'}, {1, 0x3920, ' '}, {1, bios::kTab, 9},
      {1, bios::kLineFeed, 10}, {1, 0x250B, 11}, {1, 0x260C, 12}, {1, 0x0635, 0},
      {1, 0x0C2D, 0}, {1, 0x297E, 0}, {1, bios::kEsc, 0}, {1, 0x1E01, 0}, {1, 0x0E7F, 0},
      {1, 0x0082, 0}, {1, 0x48E0, 0}, {1, 0x00FF, 0}, {1, 0x0340, 0}, {1, 0x1A5B, 0},
      // Class 2: digits and the blank.
      {2, 0x0837, '7'}, {2, 0x0B30, '0'}, {2, 0x0A39, '9'}, {2, 0x3920, ' '},
      {2, bios::kTab, 0}, {2, 0x0C2D, 0}, {2, 0x1E61, 0}, {2, bios::kLineFeed, 0},
      {2, 0x342E, 0}, {2, 0x0082, 0}, {2, 0x00FF, 0},
  };
  // Backspace and Enter in every class; extended keys are never refused.
  for (int inclass : {0, 1, 2, 3, -1}) {
    for (std::uint16_t w : {bios::kBackspace, bios::kEnter}) cases.push_back({inclass, w, w & 0xFF});
    cases.push_back({inclass, bios::f(5), -63});
    cases.push_back({inclass, bios::kUp, -72});
    cases.push_back({inclass, bios::kCtrlC, -3});
    cases.push_back({inclass, bios::kCtrlBreak, -3});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Classes, InputClassTest, ::testing::ValuesIn(class_cases()));

TEST_F(PcTest, GetChrPollsTheStatusThenReadsOnceThroughGdosint) {
  // Watch INT 16h on its way to the keyboard service.
  pc::Service keyboard;
  std::vector<pc::Regs> calls;
  host.idle_polls = 2;
  // The third status call finds the key: the first two let a tick pass each.
  keyboard = pc::set_service(0x16, [&, polls = 0](pc::Regs& r) mutable {
    calls.push_back(r);
    if (pc::hi(r.ax) == 0x01 && ++polls == 3) host.type("q");
    keyboard(r);
  });
  EXPECT_EQ(get_chr(0), 'q');
  ASSERT_EQ(calls.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pc::hi(calls[i].ax), 0x01) << "call " << i;
  EXPECT_EQ(pc::hi(calls[3].ax), 0x00);
  EXPECT_EQ(calls[3].ds, pc::kDataSegment);  // getkey's ds 0 keeps the data segment
  EXPECT_EQ(calls[3].es, pc::kDataSegment);
  EXPECT_EQ(host.clock, 2u);
}

// Each editor waiting for a key does nothing the program could observe
// between its status polls (no tick read, no port write, no drawing), so that
// from the second empty poll on the host may block until the key comes.
struct EditorWaitCase {
  const char* name;
  std::function<void()> edit;
};

void PrintTo(const EditorWaitCase& c, std::ostream* os) { *os << c.name; }

class EditorWaits : public PcTest, public ::testing::WithParamInterface<EditorWaitCase> {};

TEST_P(EditorWaits, EveryEmptyPollAfterTheFirstIsQuiet) {
  host.idle_polls = 10;
  // The fourth status poll brings Enter.
  pc::Service keyboard;
  keyboard = pc::set_service(0x16, [&, polls = 0](pc::Regs& r) mutable {
    if (pc::hi(r.ax) == 0x01 && ++polls == 4) host.press(bios::kEnter);
    keyboard(r);
  });
  GetParam().edit();
  EXPECT_EQ(host.quiet_polls, 3);
  EXPECT_EQ(host.clock, 3u);  // the three empty polls, a tick each as before
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorWaits,
    ::testing::Values(
        EditorWaitCase{"KeystrokeReader", [] { EXPECT_EQ(get_chr(0), 13); }},
        EditorWaitCase{"TextField",
                       [] {
                         char buffer[31] = "";
                         EXPECT_EQ(getcstr(30, 1, 0, 1, 0, buffer, 1), 13);
                       }},
        EditorWaitCase{"TemplateField",
                       [] {
                         char buffer[9] = "";
                         EXPECT_EQ(getline(8, buffer, 0, 1, 0, 0, 0, 1, "(999)999"), 13);
                       }},
        EditorWaitCase{"IntegerField",
                       [] {
                         std::int16_t value = 0;
                         EXPECT_EQ(get_int(1, &value, 1, 1, 13, 0), 13);
                       }}),
    CaseName());

TEST_F(PcTest, CheckkeyLeavesTheKeystrokeWaiting) {
  host.idle_polls = 1;
  EXPECT_EQ(checkkey(), 0);
  host.press(bios::kDown);
  EXPECT_EQ(checkkey(), 1);
  EXPECT_EQ(host.keys_left(), 0u);  // the key is in the PC's keyboard buffer now
  EXPECT_EQ(checkkey(), 1);
  EXPECT_EQ(get_chr(0), -80);
  // Nothing is left in the buffer: the next look at it asks the host, whose script is empty.
  EXPECT_THROW(checkkey(), pc::OutOfKeys);
}

TEST_F(PcTest, GetChrTakesKeystrokesInOrderAndKeepsNoneBack) {
  host.type("ab");
  host.press(bios::kLeft);
  host.type("\r");
  EXPECT_EQ(get_chr(0), 'a');
  EXPECT_EQ(get_chr(2), 0);  // refused, but consumed
  EXPECT_EQ(get_chr(2), -75);
  EXPECT_EQ(get_chr(2), 13);
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_THROW(checkkey(), pc::OutOfKeys);  // and none waits in the PC's buffer
}

}  // namespace
