// The terminal's own keys act on appgen as on every terminal program:
// Ctrl-C and Ctrl-\ end it at once without writing APP.TXT, Ctrl-Z stops it
// with the terminal given back, and continued it is as it was.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// In the first field with a few letters typed.
void type_in_first_field(TmuxTerminal& t) {
  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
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
}

}  // namespace
