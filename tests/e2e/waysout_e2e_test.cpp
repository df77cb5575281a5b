// Every way out of appgen leaves the terminal as it found it: out of the
// alternate screen, keypad transmit off, cursor shown.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// tmux's view of the pane's terminal modes.
struct Modes {
  int alternate = -1, keypad = -1, cursor_keys = -1, cursor_shown = -1;
};

Modes modes(TmuxTerminal& t) {
  std::istringstream in(t.tmux({"display-message", "-p", "-t", "e2e",
                                "#{alternate_on} #{keypad_flag} #{keypad_cursor_flag} #{cursor_flag}"})
                            .out);
  Modes m;
  in >> m.alternate >> m.keypad >> m.cursor_keys >> m.cursor_shown;
  return m;
}

void expect_restored(TmuxTerminal& t) {
  Modes m = modes(t);
  EXPECT_EQ(m.alternate, 0);
  EXPECT_EQ(m.keypad, 0);
  EXPECT_EQ(m.cursor_keys, 0);
  EXPECT_EQ(m.cursor_shown, 1);
}

void start(TmuxTerminal& t) {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  Modes m = modes(t);
  ASSERT_EQ(m.alternate, 1);
  ASSERT_EQ(m.cursor_keys, 1);
}

// The state letter of a process in /proc: 'T' while it is stopped.
char process_state(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalAndExitsWith128PlusTheSignal) {
  TmuxTerminal t({kAppgen});
  start(t);
  ASSERT_EQ(kill(t.pid(), GetParam()), 0);
  EXPECT_EQ(t.wait_exit(), 128 + GetParam());
  expect_restored(t);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(WaysOut, AFatalSignalRestoresTheTerminalBeforeTheProcessDies) {
  TmuxTerminal t({kAppgen});
  start(t);
  ASSERT_EQ(kill(t.pid(), SIGSEGV), 0);
  std::optional<int> status = t.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  expect_restored(t);
}

TEST(WaysOut, StoppedItGivesTheTerminalBackAndContinuedItRedraws) {
  TmuxTerminal t({kAppgen});
  start(t);
  ASSERT_EQ(kill(t.pid(), SIGTSTP), 0);
  ASSERT_TRUE(t.wait_for([&](const std::string&) { return process_state(t.pid()) == 'T'; }))
      << "it did not stop";
  expect_restored(t);
  ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  EXPECT_EQ(modes(t).alternate, 1);
  // And it still takes keys.
  t.keys({"x"});
  EXPECT_TRUE(t.wait_for([](const std::string& s) {
    return s.find("We are glad that you chose") == std::string::npos;
  })) << t.last_screen();
}

TEST(WaysOut, ANormalEndLeavesNothingBehind) {
  TmuxTerminal t({kAppgen});
  start(t);
  e2e::walk_to_review(t);
  e2e::confirm_and_exit(t);
  expect_restored(t);
}

}  // namespace
