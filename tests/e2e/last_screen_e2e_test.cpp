// When appgen ends, its last screen stays in the terminal as it did on DOS,
// with its messages below it, each on a line of its own, and then the
// shell's prompt.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

TEST(LastScreen, ANormalEndLeavesTheReviewAndTheFinalLineAboveThePrompt) {
  TmuxTerminal t({kAppgen});
  std::vector<std::string> answers(15);
  answers[2] = "Bob Cosysop";
  answers[13] = "Squish";
  answers[14] = "FidoNet";
  e2e::walk_to_review(t, answers);
  e2e::confirm_and_exit(t);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  // The closing lines scrolled the review up the PC's screen, and the prompt
  // the terminal's screen by one more row: the review from its third row.
  std::string screen = t.screen();
  EXPECT_EQ(screen.rfind("       Co-Sysop Name: Bob Cosysop\n", 0), 0u) << screen;
  EXPECT_NE(screen.find("         Mail Tosser: Squish\nOther NET's you ECHO: FidoNet\n"
                        "            HUB type: Regional HUB\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Creating APP.TXT....\nUpdating APP.TXT....\n\npress any key to exit...\n$"),
            std::string::npos)
      << screen;
}

TEST(LastScreen, AFailedOpenShowsItsMessageUnderTheScreenAndEndsWithStatus1) {
  TmuxTerminal t({kAppgen});
  ASSERT_EQ(mkdir((t.dir() + "/APP.TXT").c_str(), 0755), 0);
  e2e::walk_to_review(t, {"Night Owl BBS"});
  t.keys({"Y"});
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  std::string screen = t.screen();
  EXPECT_NE(screen.find("            BBS Name: Night Owl BBS\n"), std::string::npos) << screen;
  const std::string message = "Is everything correct (Y/N)? Y\nError opening file APP.TXT\n";
  std::size_t at = screen.find(message);
  ASSERT_NE(at, std::string::npos) << screen;
  // Then the reason on a line of its own, and the prompt.
  std::string rest = screen.substr(at + message.size());
  EXPECT_EQ(rest.rfind("appgen: APP.TXT: Is a directory\n$", 0), 0u) << screen;
}

}  // namespace

// A terminal without an alternate screen keeps the page where it is drawn:
// the message and the prompt come right below its last text.
TEST(LastScreen, WithoutAnAlternateScreenThePageStaysInPlaceWithThePromptBelowIt) {
  e2e::TerminalSetup setup;
  setup.term = "vt220";
  TmuxTerminal t({kAppgen}, setup);
  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(), 130);
  EXPECT_EQ(t.modes_now(), t.modes_before());
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 16u) << t.last_screen();
  EXPECT_NE(rows[0].find("QuillMesh"), std::string::npos) << t.last_screen();
  EXPECT_EQ(rows[6], "     BBS Name: Night Owl");
  EXPECT_EQ(rows[12], "      Zipcode:");
  EXPECT_EQ(rows[13], "appgen: interrupted; APP.TXT was not written");
  EXPECT_EQ(rows[14], "$");
}
