// The text both Windows programs write to a file or a pipe, under wine: each
// line ends in CR LF, as Windows' own programs write text; "/?" is the help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_terminal.h"
#include "tests/support/answer_sets.h"
#include "tests/support/app_test.h"

namespace {

const char kWineEnv[] = "WINEPREFIX=" WINEPREFIX_PATH " WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=";

// The program under wine in the current folder, standard output and error
// to pipes, standard input from `input`.
e2e::RunResult wine(const std::string& exe, const std::string& args, const std::string& input = "/dev/null") {
  std::string dir = std::filesystem::current_path().string();
  return e2e::run({"sh", "-c", "cd '" + dir + "' && exec env " + kWineEnv + " '" WINE_PATH "' '" + exe + "' " + args},
                  input);
}

// Why the text is not lines that each end in CR LF; empty when it is.
std::string not_crlf_lines(const std::string& text) {
  if (text.empty()) return "no text";
  if (!text.ends_with("\r\n")) return "the last line ends without CR LF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return "a line feed without CR at " + std::to_string(i);
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return "a CR alone at " + std::to_string(i);
  }
  return "";
}

// A scratch folder of its own as the current one.
using TextUnderWine = AppTest;

TEST_F(TextUnderWine, HelpAndVersionToAPipeEndEachLineInCrLfAndSlashQuestionMarkIsTheHelp) {
  for (const char* exe : {APPGEN_EXE, APPREAD_EXE}) {
    SCOPED_TRACE(exe);
    e2e::RunResult help = wine(exe, "--help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(not_crlf_lines(help.out), "") << help.out;
    e2e::RunResult slash = wine(exe, "'/?'");
    EXPECT_EQ(slash.status, 0) << slash.err;
    EXPECT_EQ(slash.out, help.out);
    e2e::RunResult version = wine(exe, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(not_crlf_lines(version.out), "") << version.out;
    e2e::RunResult wrong = wine(exe, "--bogus");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(not_crlf_lines(wrong.err), "") << wrong.err;
  }
}

// appgen --plain from a file of answers: its questions and closing lines to a
// pipe, then appread's listing of the APP.TXT in each format, and its message
// for a file it cannot read.
TEST_F(TextUnderWine, PlainLinesAndListingsToAPipeEndEachLineInCrLf) {
  const answer_sets::AnswerSet& set = answer_sets::table()[1];  // a board with its HUB
  std::ofstream("answers.txt", std::ios::binary) << answer_sets::joined(answer_sets::plain_lines(set));
  e2e::RunResult plain = wine(APPGEN_EXE, "--plain", (std::filesystem::current_path() / "answers.txt").string());
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(not_crlf_lines(plain.out), "") << plain.out;
  ASSERT_TRUE(std::filesystem::exists("APP.TXT"));

  for (const char* form : {"text", "csv", "json"}) {
    SCOPED_TRACE(form);
    e2e::RunResult listed = wine(APPREAD_EXE, std::string("--format ") + form + " APP.TXT");
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(not_crlf_lines(listed.out), "") << listed.out;
    EXPECT_NE(listed.out.find("Night Owl BBS"), std::string::npos) << listed.out;
  }
  e2e::RunResult missing = wine(APPREAD_EXE, "NOFILE.TXT");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("appread: NOFILE.TXT: cannot be read", 0), 0u) << missing.err;
  EXPECT_EQ(not_crlf_lines(missing.err), "") << missing.err;
}

}  // namespace
