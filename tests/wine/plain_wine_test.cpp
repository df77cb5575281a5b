// appgen.exe --plain under wine: answers redirected from a file, and typed
// line by line in a console (wine's, inside tmux), write the APP.TXT that
// the screens write for the same answers on the headless host.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/tmux_terminal.h"
#include "tests/support/answer_sets.h"
#include "tests/support/app_test.h"

namespace {

using answer_sets::AnswerSet;

// The shell commands below put this in unquoted, so the shell splits it at its spaces into three
// assignments for env; WINEPREFIX_PATH must hold no space. The console tests pass the same
// settings as separate strings.
const char kWineEnv[] = "WINEPREFIX=" WINEPREFIX_PATH " WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=";

class PlainUnderWine : public AppTest {
 protected:
  // The screens' APP.TXT for the set, on the headless host.
  std::string screens_file(const AnswerSet& set) {
    // One test calls this for several sets in one process, so what an earlier run left in these
    // globals must go first.
    std::memset(&info, 0, sizeof info);  // a program started afresh
    loop = 0;
    // Every key is queued before appmain runs; this one answers the welcome screen.
    host.type("x");
    for (std::size_t p = 0; p < set.passes.size(); ++p) {
      std::vector<std::string> answers = set.passes[p].answers;
      // Short lists are padded with empty answers, so that each of the 15 fields still gets its
      // Enter.
      answers.resize(15);
      for (std::size_t i = 0; i < 15; ++i) {
        host.type(answers[i] + "\r");
        // Answers 0 to 6 fill the first entry screen and 7 to 14 the second; each screen then
        // waits for a key.
        if (i == 6 || i == 14) host.type("k");
      }
      host.type(set.passes[p].hub_choice + "\r");
      if (set.passes[p].asks_hub_name()) host.type(set.passes[p].hub_name + "\r");
      // k leaves the HUB screen and q the closing text, then y or n answers the review. With two
      // passes the first ends in kqn and the second in kqyq, whose last q answers the exit prompt.
      host.type(p + 1 == set.passes.size() ? "kqyq" : "kqn");
    }
    EXPECT_EQ(appmain(), 0);
    std::string file = answer_file();
    // The program under wine may run in this same directory, so a file found there later must be
    // its own.
    std::filesystem::remove("APP.TXT");
    return file;
  }
};

TEST_F(PlainUnderWine, AnswersRedirectedFromAFileWriteTheScreensAnswerFile) {
  for (const AnswerSet& set : answer_sets::table()) {
    std::string expected = screens_file(set);
    // With Windows' own line ends, as a file written there has them.
    std::string text;
    for (const std::string& line : answer_sets::plain_lines(set)) text += line + "\r\n";
    // Binary mode keeps the line ends as built, and the temporary stream closes at the end of this
    // statement, so the file is complete before the program reads it.
    std::ofstream("answers.txt", std::ios::binary) << text;
    std::string dir = std::filesystem::current_path().string();
    e2e::RunResult r = e2e::run({"sh", "-c", "cd '" + dir + "' && exec env " + kWineEnv + " '" WINE_PATH "' '" APPGEN_EXE
                                             "' --plain"},
                                dir + "/answers.txt");
    EXPECT_EQ(r.status, 0) << set.name << "\n" << r.err;
    EXPECT_TRUE(answer_file() == expected) << set.name;
    // No control byte but line ends may come out, so an escape sequence (ESC is 27) fails. The
    // cast keeps letters beyond ASCII from counting as negative.
    for (char c : r.out) ASSERT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\n' || c == '\r') << set.name;
    // Otherwise the next set could be compared with this set's file.
    std::filesystem::remove("APP.TXT");
  }
}

TEST_F(PlainUnderWine, ARefusedAnswerFromAFileNamesItsLineAndWritesNothing) {
  std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[0]);
  lines[15] = "9";
  std::ofstream("answers.txt", std::ios::binary) << answer_sets::joined(lines);
  std::string dir = std::filesystem::current_path().string();
  e2e::RunResult r = e2e::run(
      {"sh", "-c", "cd '" + dir + "' && exec env " + kWineEnv + " '" WINE_PATH "' '" APPGEN_EXE "' --plain"},
      dir + "/answers.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("appgen: line 16: the HUB type is 1, 2 or 3; APP.TXT was not written"), std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists("APP.TXT"));
}

TEST_F(PlainUnderWine, AnswersTypedInAConsoleWriteTheScreensAnswerFile) {
  const AnswerSet& set = answer_sets::table()[5];  // letters beyond ASCII, commas, a Local HUB
  std::string expected = screens_file(set);
  e2e::TerminalSetup setup;
  setup.env = {"WINEPREFIX=" WINEPREFIX_PATH, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
  e2e::TmuxTerminal t({WINE_PATH, APPGEN_EXE, "--plain"}, setup);
  // The questions in the order asked, as the cursor's row shows them before the answer.
  std::vector<std::string> questions;
  for (std::size_t p = 0; p < set.passes.size(); ++p) {
    // The limit shown is two less than the field's width: a width of 32 gives "(at most 30):".
    for (const infofield& f : infofields)
      if (f.delimited && f.reviewed)
        questions.push_back(std::string(f.label) + (std::string(f.name) == "ModemSpeed" ? " (i.e. 1200/2400/9600)" : "") +
                            " (at most " + std::to_string(f.width - 2) + "):");
    questions.push_back("Please choose one (1, 2 or 3):");
    if (set.passes[p].asks_hub_name()) questions.push_back("What HUB will you receive mail from (at most 30):");
    questions.push_back("Is everything correct (Y/N)?");
  }
  std::vector<std::string> lines = answer_sets::plain_lines(set);
  // The loop below takes questions[i] for each line, so the counts must agree.
  ASSERT_EQ(questions.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The cursor's whole row must equal the question: a search of the screen could also find the
    // same question left from an earlier pass, and the answer would be typed too soon.
    ASSERT_TRUE(t.wait_for(
        [&](const std::string&) {
          std::vector<std::string> rows = t.rows();
          int row = t.cursor_row();
          return row >= 0 && row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)] == questions[i];
        },
        std::chrono::seconds(30)))
        << questions[i] << "\n" << t.last_screen();
    if (!lines[i].empty()) t.text(lines[i]);
    t.keys({"Enter"});
  }
  ASSERT_EQ(t.wait_exit(std::chrono::seconds(30)), 0) << t.last_screen();
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value()) << t.last_screen();
  EXPECT_TRUE(*file == expected) << t.last_screen();
}

TEST_F(PlainUnderWine, CtrlCInAConsoleEndsTheRunWithoutWriting) {
  e2e::TerminalSetup setup;
  setup.env = {"WINEPREFIX=" WINEPREFIX_PATH, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
  e2e::TmuxTerminal t({WINE_PATH, APPGEN_EXE, "--plain"}, setup);
  // Typed once the cursor stands after the question, as the other console test types.
  ASSERT_TRUE(t.wait_for(
      [&](const std::string&) {
        std::vector<std::string> rows = t.rows();
        int row = t.cursor_row();
        return row >= 0 && row < static_cast<int>(rows.size()) &&
               rows[static_cast<std::size_t>(row)] == "BBS Name (at most 30):";
      },
      std::chrono::seconds(30)))
      << t.last_screen();
  t.text("Night Owl");
  // The typed text must show before Ctrl-C is sent, so that the interruption comes in the middle
  // of an answer.
  ASSERT_TRUE(t.wait_for_text("BBS Name (at most 30): Night Owl")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(std::chrono::seconds(30)), 130) << t.last_screen();
  EXPECT_TRUE(t.wait_for_text("appgen: interrupted; APP.TXT was not written")) << t.last_screen();
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
}

}  // namespace
