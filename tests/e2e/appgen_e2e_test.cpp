// The built appgen in a real terminal: the screens as the sysop sees them,
// the answer file, and the ways it starts and ends.
#include <gtest/gtest.h>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

TEST(Appgen, AnEmptyApplicationFromTheWelcomeScreenToTheAnswerFile) {
  TmuxTerminal t({kAppgen});
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 22u);
  EXPECT_NE(rows[0].find("QuillMesh"), std::string::npos);
  EXPECT_EQ(rows[7], "      We are glad that you chose to ECHO QuillMesh.  This NET is programming");
  EXPECT_EQ(rows[17], " Systems Coordinator");
  EXPECT_EQ(rows[21], "press any key to continue...");

  e2e::walk_to_review(t);
  EXPECT_NE(t.screen().find("            BBS Name:"), std::string::npos);
  e2e::confirm_and_exit(t);

  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->size(), 393u);
  EXPECT_TRUE(*file == e2e::record_of({}));
}

TEST(Appgen, TheAnswersTypedReachTheReviewAndTheAnswerFile) {
  const std::vector<std::string> answers = {
      "Night Owl BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701",
      "217-555-0100", "217-555-0101", "217-555-0102", "14400", "24 hours", "Maximus", "Squish",
      "FidoNet"};
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t, answers);
  std::string review = t.screen();
  EXPECT_NE(review.find("            BBS Name: Night Owl BBS"), std::string::npos) << review;
  EXPECT_NE(review.find("Other NET's you ECHO: FidoNet"), std::string::npos) << review;
  e2e::confirm_and_exit(t);
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of(answers));
}

TEST(Appgen, NAsksEverythingAgain) {
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t);
  t.keys({"n"});
  ASSERT_TRUE(t.wait_for([](const std::string& s) { return s.find("(Y/N)?") == std::string::npos; }))
      << t.last_screen();
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
}

TEST(Appgen, WithoutATerminalItSaysSoAndEndsWithStatus2) {
  e2e::RunResult r = e2e::run({kAppgen});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("not a terminal"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(Appgen, HelpAndVersionNeedNoTerminal) {
  e2e::RunResult help = e2e::run({kAppgen, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: appgen"), std::string::npos) << help.out;
  e2e::RunResult version = e2e::run({kAppgen, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("appgen"), std::string::npos) << version.out;
}

}  // namespace
