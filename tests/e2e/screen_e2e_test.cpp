// appgen's screen in a real terminal: the glyph rule, resizing, the notice
// of a terminal too small, and the hang-up.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

using e2e::to_first_field;

TEST(Screen, ControlBytesTypedIntoAFieldShowAsGlyphsAndControlNothing) {
  TmuxTerminal t({kAppgen});
  to_first_field(t);
  t.keys({"Escape"});
  ASSERT_TRUE(t.wait_for_text("BBS Name: \u2190")) << t.last_screen();
  t.text("[2J");
  ASSERT_TRUE(t.wait_for_text("BBS Name: \u2190[2J")) << t.last_screen();
  t.keys({"C-a"});
  ASSERT_TRUE(t.wait_for_text("BBS Name: \u2190[2J\u263a")) << t.last_screen();
  std::string s = t.screen();
  EXPECT_NE(s.find("QuillMesh"), std::string::npos) << "the screen was cleared:\n" << s;
  EXPECT_NE(s.find("Co-Sysop Name:"), std::string::npos) << s;
}

// The keys typed while the notice shows are dropped: the sysop could not
// see where they went.
TEST(Screen, TooSmallItShowsANoticeDropsTheKeysAndGoesOnWhenLargeEnough) {
  TmuxTerminal t({kAppgen});
  to_first_field(t);
  t.text("Night");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night")) << t.last_screen();
  t.resize(70, 20);
  ASSERT_TRUE(t.wait_for_text("needs 80x24, this terminal is 70x20")) << t.last_screen();
  EXPECT_NE(t.screen().find("Enlarge the window, or press Ctrl-C to leave."), std::string::npos)
      << t.last_screen();
  EXPECT_EQ(t.screen().find("Zipcode:"), std::string::npos);
  t.text(" Owl");
  t.keys({"Enter"});
  t.text("Ann");
  t.resize(80, 23);
  ASSERT_TRUE(t.wait_for_text("needs 80x24, this terminal is 80x23")) << t.last_screen();
  t.resize(90, 30);
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
  EXPECT_EQ(t.screen().find("needs 80x24"), std::string::npos) << t.last_screen();
  // Still in the first field, as it was when the notice came.
  t.text(" BBS");
  ASSERT_TRUE(t.wait_for_text("     BBS Name: Night BBS\n")) << t.last_screen();
  EXPECT_NE(t.screen().find("   Sysop Name:\n"), std::string::npos) << t.last_screen();
}

TEST(Screen, AHangUpRestoresAndEndsWithStatus129) {
  TmuxTerminal t({kAppgen});
  to_first_field(t);
  t.tmux({"kill-pane", "-t", "e2e"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGHUP));
}

TEST(Screen, TheEndOfInputWithoutAHangUpSignalEndsWithStatus2) {
  e2e::TerminalSetup setup;
  setup.pass_on_hangup = false;
  TmuxTerminal t({kAppgen}, setup);
  to_first_field(t);
  t.tmux({"kill-pane", "-t", "e2e"});
  EXPECT_EQ(t.wait_exit(), 2);
}

}  // namespace
