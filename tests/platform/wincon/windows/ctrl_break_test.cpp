// The Ctrl-C handler's effect, called as the system calls it (under wine no
// console event can be raised from a test).
#include "platform/wincon/ctrl_break.h"

#include <gtest/gtest.h>

namespace {

class CtrlBreak : public ::testing::Test {
 protected:
  void SetUp() override {
    // Manual-reset and unsignalled at the start: woken() can look at it repeatedly without using
    // up the signal.
    wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(wake, nullptr);
    ASSERT_TRUE(pc::ctrlbreak::install(wake));
  }
  // Uninstalls before closing the handle, so the event outlives the handler's use of it.
  void TearDown() override {
    pc::ctrlbreak::uninstall();
    CloseHandle(wake);
  }
  // A timeout of 0 polls the event instead of waiting, so a handler that signals nothing fails the
  // test rather than hanging it.
  bool woken() const { return WaitForSingleObject(wake, 0) == WAIT_OBJECT_0; }

  HANDLE wake = nullptr;
};

TEST_F(CtrlBreak, CtrlCIsHandledAndWakesTheWait) {
  EXPECT_FALSE(pc::ctrlbreak::pressed());
  EXPECT_FALSE(woken());
  EXPECT_EQ(pc::ctrlbreak::handler(CTRL_C_EVENT), TRUE);
  EXPECT_TRUE(pc::ctrlbreak::pressed());
  EXPECT_TRUE(woken());
}

TEST_F(CtrlBreak, CtrlBreakIsHandledAndWakesTheWait) {
  EXPECT_EQ(pc::ctrlbreak::handler(CTRL_BREAK_EVENT), TRUE);
  EXPECT_TRUE(pc::ctrlbreak::pressed());
  EXPECT_TRUE(woken());
}

// A console handler that returns FALSE passes the event on to the next handler, in the end the
// system's own.
TEST_F(CtrlBreak, ClosingTheWindowKeepsItsDefault) {
  EXPECT_EQ(pc::ctrlbreak::handler(CTRL_CLOSE_EVENT), FALSE);
  EXPECT_FALSE(pc::ctrlbreak::pressed());
  EXPECT_FALSE(woken());
}

TEST_F(CtrlBreak, InstallingAfreshForgetsAnEarlierPress) {
  pc::ctrlbreak::handler(CTRL_C_EVENT);
  pc::ctrlbreak::uninstall();
  ResetEvent(wake);
  ASSERT_TRUE(pc::ctrlbreak::install(wake));
  EXPECT_FALSE(pc::ctrlbreak::pressed());
}

}  // namespace
