// Every way out of appgen leaves the terminal as it found it: its modes as
// they were, out of the alternate screen, keypad transmit off, cursor shown,
// and the PC's last screen in view.
#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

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

bool restored(const Modes& m) { return m.alternate == 0 && m.keypad == 0 && m.cursor_keys == 0 && m.cursor_shown == 1; }

// The launcher's prompt "$ " after what the program left: tmux has read
// every byte the program wrote before it ended.
bool prompt_last(const std::string& screen) {
  std::size_t end = screen.find_last_not_of("\n ");
  return end != std::string::npos && screen[end] == '$';
}

// tmux reads what the pane's program wrote in its own time, behind the
// program's end or stop: the state is awaited (the prompt after an end, the
// modes after a stop), then checked.
void expect_restored(TmuxTerminal& t, bool ended = true) {
  if (ended)
    EXPECT_TRUE(t.wait_for(prompt_last)) << t.last_screen();
  else
    EXPECT_TRUE(t.wait_for([&](const std::string&) { return restored(modes(t)); }));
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

// Every signal whose default action ends the process, but SIGKILL and
// SIGSTOP (which no program can catch) and the crash signals (below).
std::vector<int> ending_signals() {
  std::vector<int> out = {SIGHUP,  SIGTERM, SIGINT,    SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                          SIGPIPE, SIGXCPU, SIGXFSZ,   SIGIO,   SIGVTALRM, SIGPROF, SIGSTKFLT,
                          SIGPWR,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  return out;
}

std::string signal_name(const ::testing::TestParamInfo<int>& info) {
  if (info.param >= SIGRTMIN) return "RT" + std::to_string(info.param);
  return sigabbrev_np(info.param);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, InAFieldRestoresTheTerminalKeepsTheScreenAndEndsByTheSignal) {
  TmuxTerminal t({kAppgen});
  start(t);
  t.keys({"x"});
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
  ASSERT_EQ(kill(t.pid(), GetParam()), 0);
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), GetParam()));
  expect_restored(t);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_NE(t.screen().find("     BBS Name: Night Owl\n"), std::string::npos) << t.last_screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(ending_signals()), signal_name);

// The program's own faults, sent from outside: the terminal is restored in
// the handler, then the process dies by the signal. The sanitizers' reports
// are turned off, so that the screen kept is the one to see.
class CrashSignal : public ::testing::TestWithParam<int> {};

TEST_P(CrashSignal, RestoresTheTerminalAndKeepsTheScreenBeforeTheProcessDies) {
  e2e::TerminalSetup setup;
  setup.env = {"ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"};
  TmuxTerminal t({kAppgen}, setup);
  start(t);
  ASSERT_EQ(kill(t.pid(), GetParam()), 0);
  EXPECT_EQ(t.wait_exit(), 128 + GetParam());
  expect_restored(t);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_NE(t.screen().find("press any key to continue...\n$"), std::string::npos) << t.last_screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignal,
                         ::testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
                         signal_name);

TEST(WaysOut, StoppedItGivesTheTerminalBackAndContinuedItRedraws) {
  TmuxTerminal t({kAppgen});
  start(t);
  ASSERT_EQ(kill(t.pid(), SIGTSTP), 0);
  ASSERT_TRUE(t.wait_for([&](const std::string&) { return e2e::process_state(t.pid()) == 'T'; }))
      << "it did not stop";
  expect_restored(t, false);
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
