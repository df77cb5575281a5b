// The built appgen in a real terminal: the screens as the sysop sees them,
// the answer file, and the ways it starts and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/appgen_flow.h"
#include "tests/support/files.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

using namespace std::string_literals;

// The fifteen answers of a board, none of them rejected.
const std::vector<std::string> kAnswers = {
    "Night Owl BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701",
    "217-555-0100", "217-555-0101", "217-555-0102", "14400", "24 hours", "Maximus", "Squish",
    "FidoNet"};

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
  const std::vector<std::string>& answers = kAnswers;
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

TEST(Appgen, HelpOrVersionThatCannotBeWrittenExitsWithStatus1) {
  for (const char* option : {"--help", "--version"}) {
    e2e::RunResult r = e2e::run({"sh", "-c", "exec \"$0\" " + std::string(option) + " >/dev/full", kAppgen});
    EXPECT_EQ(r.status, 1) << option;
    EXPECT_EQ(r.err, "appgen: cannot write the output: No space left on device\n") << option;
  }
}

// Without a terminal: a wrong command line is told as such (status 2 is
// also the missing terminal's), so the terminal was not tried first.
TEST(Appgen, AWrongCommandLineEndsWithStatus2BeforeTheTerminalIsTried) {
  e2e::RunResult option = e2e::run({kAppgen, "--x"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err, "appgen: unrecognized option '--x'\nTry 'appgen --help' for more information.\n");
  EXPECT_EQ(option.out, "");
  e2e::RunResult operand = e2e::run({kAppgen, "APP.TXT"});
  EXPECT_EQ(operand.status, 2);
  EXPECT_EQ(operand.err, "appgen: extra operand 'APP.TXT'\nTry 'appgen --help' for more information.\n");
}

// In a terminal it leaves the terminal's modes as they were.
TEST(Appgen, AWrongCommandLineInATerminalLeavesItsModesAlone) {
  TmuxTerminal t({"/bin/sh", "-c",
                  "a=$(stty -g); \"$0\" --x; s=$?; b=$(stty -g); echo \"status $s\";"
                  " [ \"$a\" = \"$b\" ] && echo 'modes kept' || echo 'modes changed'",
                  kAppgen});
  ASSERT_TRUE(t.wait_for_text("modes ")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 4u) << t.last_screen();
  EXPECT_EQ(rows[0], "appgen: unrecognized option '--x'");
  EXPECT_EQ(rows[1], "Try 'appgen --help' for more information.");
  EXPECT_EQ(rows[2], "status 2");
  EXPECT_EQ(rows[3], "modes kept");
}

// The system's text, then the reason on a line of its own, each ended with
// a newline; the directory in APP.TXT's place is left as it was.
TEST(Appgen, AFailedOpenGivesTheMessageAndTheReasonOnLinesOfTheirOwn) {
  TmuxTerminal t({"/bin/sh", "-c", "\"$0\"; echo \"status $?\"", kAppgen});
  std::filesystem::create_directory(t.dir() + "/APP.TXT");
  e2e::walk_to_review(t);
  t.keys({"y"});
  ASSERT_TRUE(t.wait_for_text("status 1")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  std::size_t status_row = rows.size();
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r] == "status 1") status_row = r;
  ASSERT_GE(status_row, 2u) << t.last_screen();
  EXPECT_EQ(rows[status_row - 2], "Error opening file APP.TXT") << t.last_screen();
  EXPECT_EQ(rows[status_row - 1], "appgen: APP.TXT: Is a directory") << t.last_screen();
  EXPECT_TRUE(std::filesystem::is_directory(t.dir() + "/APP.TXT"));
}

// `ulimit -f` as a shell sets it: the write fails instead of the program
// being killed by SIGXFSZ, and the earlier application stays whole.
TEST(Appgen, AFileSizeLimitFailsTheWriteAndKeepsTheEarlierFile) {
  TmuxTerminal t({"/bin/sh", "-c", "ulimit -f 0; \"$0\"; echo \"status $?\"", kAppgen});
  const std::string earlier = "an earlier application";
  {
    std::ofstream out(t.dir() + "/APP.TXT", std::ios::binary);
    out << earlier;
  }
  e2e::walk_to_review(t);
  t.keys({"y"});
  ASSERT_TRUE(t.wait_for_text("status ")) << t.last_screen();
  std::string screen = t.screen();
  EXPECT_NE(screen.find("Error writing file APP.TXT\nappgen: APP.TXT: File too large\nstatus 1"),
            std::string::npos)
      << screen;
  EXPECT_EQ(t.read_file("APP.TXT"), earlier);
  // No temporary file beside it (APP.TXT.XXXXXX); the rest is the test terminal's own.
  for (const std::string& name : files::names_in(t.dir())) EXPECT_NE(name.rfind("APP.TXT.", 0), 0u) << name;
}

// A disk that fails to sync, through a library preloaded into appgen
// (io_fault.cpp). The file's own sync fails: the write fails and the
// earlier file stays. The directory's fails, after the rename: APP.TXT holds
// the answers, the message says that the disk has not confirmed it, and the
// status is 0, as after any write (status 1 would promise the earlier file).
TEST(Appgen, ASyncThatFailsIsSaidWithTheStatusThatTellsWhereTheFileIs) {
  if (APPGEN_LINKED_STATIC) GTEST_SKIP() << "a static appgen takes no preloaded library";
  const std::string earlier = "an earlier application";
  struct fault {
    const char* what;
    std::string said;
    bool replaced;
  };
  for (const fault& f : {fault{"file", "Error writing file APP.TXT\nappgen: APP.TXT: Input/output error\nstatus 1",
                               false},
                         fault{"folder",
                               "APP.TXT is in place, but the disk has not confirmed it\n"
                               "appgen: APP.TXT: Input/output error\nstatus 0",
                               true}}) {
    SCOPED_TRACE(f.what);
    TmuxTerminal t({"/bin/sh", "-c",
                    "FSYNC_FAULT=$1 LD_PRELOAD=\"$2\" ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
                    "\"$0\"; echo \"status $?\"",
                    kAppgen, f.what, IO_FAULT_LIBRARY});
    {
      std::ofstream out(t.dir() + "/APP.TXT", std::ios::binary);
      out << earlier;
    }
    e2e::walk_to_review(t);
    t.keys({"y"});
    if (f.replaced) {
      ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
      t.keys({"q"});
    }
    ASSERT_TRUE(t.wait_for_text("status ")) << t.last_screen();
    std::string screen = t.screen();
    EXPECT_NE(screen.find(f.said), std::string::npos) << screen;
    EXPECT_EQ(t.read_file("APP.TXT"), f.replaced ? e2e::record_of({}) : earlier);
    for (const std::string& name : files::names_in(t.dir())) EXPECT_NE(name.rfind("APP.TXT.", 0), 0u) << name;
  }
}

// A text of the field's longest length, different in every field, so that a
// tail left in the wrong place shows.
std::string longest(std::size_t field) {
  static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (std::size_t k = 0; k + 2 < infofields[field].width; ++k) text += kChars[(field * 7 + k) % kChars.size()];
  return text;
}

TEST(Appgen, StraightThroughWithALocalHub) {
  const std::vector<std::string>& answers = kAnswers;
  TmuxTerminal t({kAppgen});
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  e2e::answer_screen(t, "Zipcode:", {answers.begin(), answers.begin() + 7});
  e2e::answer_screen(t, "Other NET's you ECHO:", {answers.begin() + 7, answers.end()});

  ASSERT_TRUE(t.wait_for_text("Please choose one:")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 11u);
  EXPECT_EQ(rows[6], "1. Regional HUB  --> Must have High Speed modem");
  EXPECT_EQ(rows[7], "2. Local HUB");
  EXPECT_EQ(rows[8], "3. Node");
  EXPECT_EQ(rows[10], "Please choose one:");
  t.text("2");
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("What HUB will you receive mail from:")) << t.last_screen();
  t.text("Central Lakes HUB");
  ASSERT_TRUE(t.wait_for_text("from: Central Lakes HUB")) << t.last_screen();
  rows = t.rows();
  EXPECT_EQ(rows[10], "Please choose one: 2");
  EXPECT_EQ(rows[13], "What HUB will you receive mail from: Central Lakes HUB");
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("press any key...")) << t.last_screen();
  EXPECT_EQ(t.rows()[16], "press any key...");
  t.keys({"x"});

  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
  std::string review = t.screen();
  EXPECT_NE(review.find("            HUB type: Local HUB"), std::string::npos) << review;
  EXPECT_EQ(review.find("Central Lakes"), std::string::npos) << review;
  e2e::confirm_and_exit(t);

  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of(answers, "Central Lakes HUB", "Local HUB"));
  EXPECT_EQ(file->substr(347, 32), "Central Lakes HUB,\0"s + std::string(13, '\0'));
  EXPECT_EQ(file->substr(379), "Local HUB\0\0\0\0\0"s);
}

// A first pass with the longest answers and a Local HUB, rejected on the
// review; a second with short (some empty) answers and a Regional HUB. Every
// field of the file holds the new text, the delimiter and the old tail.
TEST(Appgen, ARejectedPassLeavesItsTailsBehindTheSecondPassAnswers) {
  std::vector<std::string> first;
  for (std::size_t i = 0; i < 15; ++i) first.push_back(longest(i));
  const std::string first_hub = longest(15);
  const std::vector<std::string> second = {"Owl", "Ann", "", "1 Rd", "Ely", "N", "", "555", "",
                                           "5", "96", "", "RA", "", "Fido"};
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t, first, "2", first_hub);
  std::string review = t.screen();
  EXPECT_NE(review.find("            BBS Name: " + first[0]), std::string::npos) << review;
  EXPECT_NE(review.find("Other NET's you ECHO: " + first[14]), std::string::npos) << review;
  EXPECT_NE(review.find("            HUB type: Local HUB"), std::string::npos) << review;
  t.keys({"n"});
  ASSERT_TRUE(t.wait_for([](const std::string& s) { return s.find("(Y/N)?") == std::string::npos; }))
      << t.last_screen();

  e2e::answer_pass(t, second, "1");
  review = t.screen();
  EXPECT_NE(review.find("            BBS Name: Owl\n"), std::string::npos) << review;
  EXPECT_NE(review.find("       Co-Sysop Name:\n"), std::string::npos) << review;
  EXPECT_NE(review.find("            HUB type: Regional HUB\n"), std::string::npos) << review;
  e2e::confirm_and_exit(t);

  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->size(), 393u);
  EXPECT_TRUE(*file ==
              e2e::record_after({e2e::pass_texts(first, first_hub, "Local HUB"), e2e::pass_texts(second)}));
  EXPECT_EQ(file->substr(0, 32), "Owl,\0"s + first[0].substr(5) + "\0\0"s);
  EXPECT_EQ(file->substr(347, 32), ",\0"s + first_hub.substr(2) + "\0\0"s);
  EXPECT_EQ(file->substr(379), "Regional HUB\0\0"s);
}

}  // namespace
