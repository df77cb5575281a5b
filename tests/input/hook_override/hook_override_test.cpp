// This program defines chr_exit, ext_exit, f5_exit and f6_exit itself;
// get_chr calls these, and the library's own for the other keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input.h"
#include "tests/support/pc_test.h"

namespace {

pc::HeadlessHost* the_host = nullptr;
int idle_calls = 0;
int key_after_idle_calls = 0;  // chr_exit types 'k' on this call
std::vector<int> ext_codes;    // what ext_exit was handed
int f5_calls = 0;

}  // namespace

void chr_exit() {
  if (++idle_calls == key_after_idle_calls) the_host->type("k");
}

int ext_exit(int* code) {
  ext_codes.push_back(*code);
  if (*code == -3) *code = 27;  // Ctrl-C and Ctrl-Break act as Esc
  return 0;
}

int f5_exit(int* code) {
  ++f5_calls;
  *code = 0;  // F5 is swallowed
  return 0;
}

int f6_exit(int* code) {
  *code = 13;  // F6 acts as Enter
  return 0;
}

namespace {

class HookOverrideTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    the_host = &host;
    idle_calls = 0;
    key_after_idle_calls = 0;
    ext_codes.clear();
    f5_calls = 0;
  }
};

TEST_F(HookOverrideTest, GetChrReturnsWhatTheProgramsHookStored) {
  host.press(bios::f(5));
  host.press(bios::f(6));
  EXPECT_EQ(get_chr(0), 0);
  EXPECT_EQ(get_chr(2), 13);
  EXPECT_EQ(f5_calls, 1);
  EXPECT_TRUE(ext_codes.empty());  // F-keys go to their own hooks only
}

TEST_F(HookOverrideTest, TheLibrarysHooksServeTheKeysTheProgramLeftAlone) {
  host.press(bios::f(7));
  host.press(bios::f(4));
  EXPECT_EQ(get_chr(0), -65);
  EXPECT_EQ(get_chr(0), -62);
  EXPECT_EQ(f5_calls, 0);
}

TEST_F(HookOverrideTest, ExtExitSeesEveryOtherExtendedKeyAndNoOrdinaryOne) {
  host.press(bios::kUp);
  host.press(bios::kCtrlC);
  host.press(bios::kCtrlBreak);
  host.type("a\r\b");
  host.press(bios::kShiftTab);
  EXPECT_EQ(get_chr(0), -72);
  EXPECT_EQ(get_chr(1), 27);
  EXPECT_EQ(get_chr(2), 27);
  EXPECT_EQ(get_chr(0), 'a');
  EXPECT_EQ(get_chr(0), 13);
  EXPECT_EQ(get_chr(0), 8);
  EXPECT_EQ(get_chr(0), -15);
  EXPECT_EQ(ext_codes, (std::vector<int>{-72, -3, -3, -15}));
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(HookOverrideTest, TextFieldEntryPassesOverAKeyCodeOf0AndTakesTheNewCode) {
  host.type("a");
  host.press(bios::f(5));
  host.type("b");
  host.press(bios::f(6));
  char buffer[8];
  EXPECT_EQ(getcstr(5, 1, 0, 1, 0, buffer, 1), 13);
  EXPECT_EQ(std::string(buffer), "ab");
  EXPECT_TRUE(host.tones.empty());  // 0 is no key: not refused, no tone
}

TEST_F(HookOverrideTest, ChrExitRunsBetweenPollsWhileNoKeyWaits) {
  host.idle_polls = 10;
  key_after_idle_calls = 3;
  EXPECT_EQ(get_chr(0), 'k');
  EXPECT_EQ(idle_calls, 3);
}

TEST_F(HookOverrideTest, ChrExitIsNotCalledWhenAKeyIsWaiting) {
  host.type("x");
  EXPECT_EQ(get_chr(0), 'x');
  EXPECT_EQ(idle_calls, 0);
}

}  // namespace
