// The terminal's own keys act on appgen as on every terminal program:
// Ctrl-C and Ctrl-\ end it at once without writing APP.TXT, Ctrl-Z stops it
// with the terminal given back, and continued it is as it was.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"
#include "tests/support/cases.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// In the first field with a few letters typed.
void type_in_first_field(TmuxTerminal& t) {
  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
}

struct LeavingKey {
  const char* name;
  const char* tmux_key;
  int signal;
};

class LeavingKeys : public ::testing::TestWithParam<LeavingKey> {};

TEST_P(LeavingKeys, EndAtOnceWithTheMessageAndWithoutAnAnswerFile) {
  TmuxTerminal t({kAppgen});
  type_in_first_field(t);
  t.keys({GetParam().tmux_key});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), GetParam().signal));
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
  EXPECT_EQ(t.modes_now(), t.modes_before());
  // The screen as it was, the message below it, then the shell's prompt.
  std::string screen = t.screen();
  EXPECT_NE(screen.find("     BBS Name: Night Owl\n   Sysop Name:\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("      Zipcode:\nappgen: interrupted; APP.TXT was not written\n$"), std::string::npos)
      << screen;
}

const LeavingKey kLeavingKeys[] = {{"Interrupt", "C-c", SIGINT}, {"Quit", "C-\\", SIGQUIT}};

INSTANTIATE_TEST_SUITE_P(Keys, LeavingKeys, ::testing::ValuesIn(kLeavingKeys),
                         CaseName());

// The way out that the notice of a terminal too small names.
TEST(InterruptKey, CtrlCLeavesFromTheNoticeOfATerminalTooSmall) {
  TmuxTerminal t({kAppgen});
  type_in_first_field(t);
  t.resize(60, 20);
  ASSERT_TRUE(t.wait_for_text("Enlarge the window, or press Ctrl-C to leave.")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGINT));
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_TRUE(t.wait_for_text("appgen: interrupted; APP.TXT was not written\n")) << t.last_screen();
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
}

// Once APP.TXT is written, the work is done: the last key may as well be
// Ctrl-C, or a signal may end the wait for it. The answers are kept, the
// status is 0, and no message says otherwise.
struct LastWaitEnd {
  const char* name;
  const char* tmux_key;  // or nullptr: the signal, sent
  int signal;
};

class AfterTheAnswerFile : public ::testing::TestWithParam<LastWaitEnd> {};

TEST_P(AfterTheAnswerFile, AnEndAtTheLastKeyKeepsItWithStatus0AndWarnsOfNothing) {
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t, {"Night Owl BBS"});
  t.keys({"Y"});
  ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
  if (GetParam().tmux_key != nullptr) {
    t.keys({GetParam().tmux_key});
  } else {
    ASSERT_EQ(kill(t.pid(), GetParam().signal), 0);
  }
  EXPECT_TRUE(e2e::exited_with(t.wait_status(), 0));
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of({"Night Owl BBS"}));
  std::string screen = t.screen();
  EXPECT_NE(screen.find("press any key to exit...\n$"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("interrupted"), std::string::npos) << screen;
}

const LastWaitEnd kLastWaitEnds[] = {{"Interrupt", "C-c", SIGINT},
                                     {"Quit", "C-\\", SIGQUIT},
                                     {"Terminate", nullptr, SIGTERM},
                                     {"HangUp", nullptr, SIGHUP}};

INSTANTIATE_TEST_SUITE_P(Ways, AfterTheAnswerFile, ::testing::ValuesIn(kLastWaitEnds),
                         [](const ::testing::TestParamInfo<LastWaitEnd>& info) { return std::string(info.param.name); });

// A signal ignored when the program started (nohup, a shell without job
// control) stays ignored: the program goes on and takes keys.
TEST(IgnoredSignals, StayIgnored) {
  TmuxTerminal t({"/usr/bin/env", "--ignore-signal=HUP", "--ignore-signal=TERM", "--ignore-signal=USR1",
                  kAppgen});
  type_in_first_field(t);
  for (int sig : {SIGHUP, SIGTERM, SIGUSR1}) ASSERT_EQ(kill(t.pid(), sig), 0);
  t.text(" BBS");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl BBS")) << t.last_screen();
  // The signal that was not ignored still ends it.
  t.keys({"C-c"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGINT));
}

TEST(SuspendKey, CtrlZStopsWithTheTerminalGivenBackAndContinuedItIsAsItWas) {
  TmuxTerminal t({kAppgen});
  type_in_first_field(t);
  std::string before = t.screen();
  int cursor = t.cursor_row();
  t.keys({"C-z"});
  ASSERT_TRUE(t.wait_for([&](const std::string&) { return e2e::process_state(t.pid()) == 'T'; }))
      << "it did not stop";
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_EQ(t.screen().find("BBS Name:"), std::string::npos) << "the shell's screen is back:\n" << t.last_screen();
  // What a shell's fg does once the job is in the foreground again.
  ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
  ASSERT_TRUE(t.wait_for([&](const std::string& s) { return s == before; })) << t.last_screen();
  EXPECT_EQ(t.cursor_row(), cursor);
  EXPECT_NE(t.modes_now(), t.modes_before());
  t.text(" BBS");
  EXPECT_TRUE(t.wait_for_text("BBS Name: Night Owl BBS")) << t.last_screen();
  // The terminal's own keys still work after the stop.
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(), 130);
}

}  // namespace
