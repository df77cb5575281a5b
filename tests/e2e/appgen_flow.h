// The way through appgen's screens that several end-to-end tests take; the
// one place to change when the program gains or loses a screen.
#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/tmux_terminal.h"

namespace e2e {

inline const std::string kAppgen = APPGEN_PATH;

// From the welcome screen with every answer left empty to the review
// question. Fails the test when a screen does not come.
inline void walk_to_review(TmuxTerminal& t) {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
}

// From the review question answered Y to the end of the program.
inline void confirm_and_exit(TmuxTerminal& t) {
  t.keys({"Y"});
  ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
  EXPECT_NE(t.screen().find("Creating APP.TXT...."), std::string::npos);
  t.keys({"q"});
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace e2e
