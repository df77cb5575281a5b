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
  int status;
};

class LeavingKeys : public ::testing::TestWithParam<LeavingKey> {};

TEST_P(LeavingKeys, EndAtOnceWithTheMessageAndWithoutAnAnswerFile) {
  TmuxTerminal t({kAppgen});
  type_in_first_field(t);
  t.keys({GetParam().tmux_key});
  EXPECT_EQ(t.wait_exit(), GetParam().status);
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
  EXPECT_EQ(t.modes_now(), t.modes_before());
  // The screen as it was, the message below it, then the shell's prompt.
  std::string screen = t.screen();
  EXPECT_NE(screen.find("     BBS Name: Night Owl\n   Sysop Name:\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("      Zipcode:\nappgen: interrupted; APP.TXT was not written\n$"), std::string::npos)
      << screen;
}

const LeavingKey kLeavingKeys[] = {{"Interrupt", "C-c", 130}, {"Quit", "C-\\", 131}};

INSTANTIATE_TEST_SUITE_P(Keys, LeavingKeys, ::testing::ValuesIn(kLeavingKeys),
                         CaseName());

// The way out that the notice of a terminal too small names.
TEST(InterruptKey, CtrlCLeavesFromTheNoticeOfATerminalTooSmall) {
  TmuxTerminal t({kAppgen});
  type_in_first_field(t);
  t.resize(60, 20);
  ASSERT_TRUE(t.wait_for_text("Enlarge the window, or press Ctrl-C to leave.")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(), 130);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_TRUE(t.wait_for_text("appgen: interrupted; APP.TXT was not written\n")) << t.last_screen();
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
}

// Once APP.TXT is written, the last key may as well be Ctrl-C: the answers
// are kept, and no message says otherwise.
TEST(InterruptKey, CtrlCAfterTheAnswerFileIsWrittenKeepsItAndWarnsOfNothing) {
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t, {"Night Owl BBS"});
  t.keys({"Y"});
  ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(), 130);
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of({"Night Owl BBS"}));
  std::string screen = t.screen();
  EXPECT_NE(screen.find("press any key to exit...\n$"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("interrupted"), std::string::npos) << screen;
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
