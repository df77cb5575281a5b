// appgen in a terminal of 80 x 24, the size most terminal windows open with:
// it shows the 24 of the PC's 25 rows around the cursor, and the whole
// application can be done in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::pane_row;
using e2e::TmuxTerminal;

const std::vector<std::string> kAnswers = {
    "Night Owl BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701",
    "217-555-0100", "217-555-0101", "217-555-0102", "14400", "24 hours", "Maximus", "Squish",
    "FidoNet"};

// Waits until the row the cursor is on holds `prompt`: the question being
// answered is in view.
void expect_prompt_at_cursor(TmuxTerminal& t, const std::string& prompt) {
  ASSERT_TRUE(t.wait_for([&](const std::string&) {
    std::vector<std::string> rows = t.rows();
    int row = t.cursor_row();
    return row < 24 && pane_row(rows, row).find(prompt) != std::string::npos;
  })) << "\"" << prompt << "\" is not on the cursor's row " << t.cursor_row() << ":\n" << t.last_screen();
}

void answer(TmuxTerminal& t, const std::string& prompt, const std::string& text) {
  expect_prompt_at_cursor(t, prompt);
  t.text(text);
  ASSERT_TRUE(t.wait_for_text(prompt + " " + text)) << t.last_screen();
  t.keys({"Enter"});
}

TEST(ShortTerminal, AWholeApplicationIn80x24WithEveryPromptInViewWhenAnswered) {
  e2e::TerminalSetup setup;
  setup.rows = 24;
  TmuxTerminal t({kAppgen}, setup);
  expect_prompt_at_cursor(t, "press any key to continue...");
  EXPECT_NE(t.rows()[0].find("QuillMesh"), std::string::npos) << t.last_screen();
  t.keys({"x"});
  for (std::size_t i = 0; i < kAnswers.size(); ++i) {
    answer(t, std::string(infofields[i].label) + ":", kAnswers[i]);
    if (i == 6 || i == 14) {
      expect_prompt_at_cursor(t, "press any key...");
      EXPECT_NE(t.rows()[0].find("QuillMesh"), std::string::npos) << "rows 1 to 24 show:\n" << t.last_screen();
      t.keys({"x"});
    }
  }
  answer(t, "Please choose one:", "2");
  answer(t, "What HUB will you receive mail from:", "Lakes HUB");
  expect_prompt_at_cursor(t, "press any key...");
  t.keys({"x"});
  expect_prompt_at_cursor(t, "press any key to continue...");
  EXPECT_NE(t.screen().find("Again, thank you for taking the time"), std::string::npos) << t.last_screen();
  t.keys({"Enter"});

  // The review fills the page down to row 24, the question on it.
  expect_prompt_at_cursor(t, "Is everything correct (Y/N)?");
  std::string review = t.screen();
  EXPECT_NE(review.find("QuillMesh"), std::string::npos) << review;
  EXPECT_NE(review.find("            BBS Name: Night Owl BBS"), std::string::npos) << review;
  EXPECT_NE(review.find("            HUB type: Local HUB"), std::string::npos) << review;
  t.keys({"Y"});

  // The closing lines scroll the page; the cursor on row 25 brings rows 2 to 25 into view.
  expect_prompt_at_cursor(t, "press any key to exit...");
  std::vector<std::string> rows = t.rows();
  EXPECT_EQ(t.cursor_row(), 23);
  EXPECT_EQ(pane_row(rows, 23), "press any key to exit...");
  EXPECT_EQ(pane_row(rows, 21), "Updating APP.TXT....");
  EXPECT_EQ(pane_row(rows, 20), "Creating APP.TXT....");
  EXPECT_EQ(pane_row(rows, 15), "Is everything correct (Y/N)? Y");
  t.keys({"q"});
  EXPECT_EQ(t.wait_exit(), 0);
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of(kAnswers, "Lakes HUB", "Local HUB"));
}

// Shrunk from 25 rows to 24 on the page whose cursor is on the last row, and
// back: the window follows, and the last row stays in view.
TEST(ShortTerminal, ShrinkingTo24RowsKeepsTheCursorsRowInView) {
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t);
  t.keys({"Y"});
  ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
  ASSERT_EQ(t.cursor_row(), 24);
  std::string top = t.rows()[0];
  t.resize(80, 24);
  ASSERT_TRUE(t.wait_for([&](const std::string&) {
    std::vector<std::string> rows = t.rows();
    return rows.size() == 24 && rows[23] == "press any key to exit..." && rows[0] != top;
  })) << t.last_screen();
  EXPECT_EQ(t.cursor_row(), 23);
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for([&](const std::string&) {
    std::vector<std::string> rows = t.rows();
    return rows.size() == 25 && rows[0] == top && rows[24] == "press any key to exit...";
  })) << t.last_screen();
}

}  // namespace
