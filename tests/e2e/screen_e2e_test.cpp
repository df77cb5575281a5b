// appgen's screen in a real terminal: the glyph rule, resizing, the notice
// of a terminal too small, and the hang-up.
#include <gtest/gtest.h>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// From the welcome screen to the first field of the first entry screen.
void to_first_field(TmuxTerminal& t) {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
}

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

TEST(Screen, TooSmallItShowsANoticeKeepsTheKeysAndGoesOnWhenLargeEnough) {
  TmuxTerminal t({kAppgen});
  to_first_field(t);
  t.resize(70, 20);
  ASSERT_TRUE(t.wait_for_text("needs 80x25, this terminal is 70x20")) << t.last_screen();
  EXPECT_EQ(t.screen().find("Zipcode:"), std::string::npos);
  t.text("Night Owl");
  t.keys({"Enter"});
  t.text("Ann");
  t.resize(80, 24);
  ASSERT_TRUE(t.wait_for_text("needs 80x25, this terminal is 80x24")) << t.last_screen();
  t.resize(90, 30);
  ASSERT_TRUE(t.wait_for_text("   Sysop Name: Ann")) << t.last_screen();
  EXPECT_NE(t.screen().find("     BBS Name: Night Owl"), std::string::npos) << t.last_screen();
  EXPECT_EQ(t.screen().find("needs 80x25"), std::string::npos) << t.last_screen();
}

TEST(Screen, AHangUpRestoresAndEndsWithStatus129) {
  TmuxTerminal t({kAppgen});
  to_first_field(t);
  t.tmux({"kill-pane", "-t", "e2e"});
  EXPECT_EQ(t.wait_exit(), 129);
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
