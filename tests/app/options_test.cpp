#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rewind is needed because the stream stands behind what was just written, and C wants a
// repositioning between writing and reading. The character stays an int until it has been
// compared, so a byte FFh is not mistaken for EOF.
std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

struct Outcome {
  int status;
  std::string out, err;
  bool plain = false;
};

// The words come by value because argv points into their own buffers, which have to live and stay
// put until options() returns. A stream given as out is left to the caller, who closes it, and
// o.out then stays empty.
Outcome run(std::vector<std::string> words, std::FILE* out = nullptr) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // The null ends argv as it does for main() and is not counted: {"appgen"} gives an argc of 1 and
  // two pointers.
  argv.push_back(nullptr);
  std::FILE* own_out = out == nullptr ? std::tmpfile() : nullptr;
  std::FILE* err = std::tmpfile();
  Outcome o;
  cmdline::parsed line;
  o.status = options(static_cast<int>(words.size()), argv.data(), out != nullptr ? out : own_out, err, line);
  o.plain = line.has("plain");
  if (own_out != nullptr) {
    o.out = contents(own_out);
    std::fclose(own_out);
  }
  o.err = contents(err);
  std::fclose(err);
  return o;
}

// Second line of a refusal. It carries its own newline, so a test can compare standard error as a
// whole.
const std::string kTry = "Try 'appgen --help' for more information.\n";

struct Refused {
  std::vector<std::string> words;
  std::string message;
};

class OptionsRefused : public ::testing::TestWithParam<Refused> {};

// Standard error must match exactly, so only one complaint may appear: "-xy" reports 'x' and says
// nothing of 'y'.
TEST_P(OptionsRefused, WithTheGnuMessageAndStatus2AndNothingOnStandardOutput) {
  Outcome o = run(GetParam().words);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, GetParam().message + "\n" + kTry);
  EXPECT_EQ(o.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionsRefused,
    ::testing::Values(
        Refused{{"appgen", "--x"}, "appgen: unrecognized option '--x'"},
        Refused{{"/usr/local/bin/appgen", "--x=1"}, "appgen: unrecognized option '--x=1'"},
        Refused{{"appgen", "-x"}, "appgen: invalid option -- 'x'"},
        Refused{{"appgen", "-h"}, "appgen: invalid option -- 'h'"},
        Refused{{"appgen", "--help=yes"}, "appgen: option '--help' doesn't allow an argument"},
        Refused{{"appgen", "--version="}, "appgen: option '--version' doesn't allow an argument"},
        // Never abbreviated, as appread takes none either.
        Refused{{"appgen", "--he"}, "appgen: unrecognized option '--he'"},
        Refused{{"appgen", "--vers=1"}, "appgen: unrecognized option '--vers=1'"},
        // Whatever is wrong is refused even beside --help or --version.
        Refused{{"appgen", "--help", "x"}, "appgen: extra operand 'x'"},
        Refused{{"appgen", "x", "--help"}, "appgen: extra operand 'x'"},
        Refused{{"appgen", "--help", "--bogus"}, "appgen: unrecognized option '--bogus'"},
        Refused{{"appgen", "--version", "-v"}, "appgen: invalid option -- 'v'"},
        Refused{{"appgen", "-xy"}, "appgen: invalid option -- 'x'"},
        // A word from outside is shown escaped, never obeyed by the terminal
        // nor turned around, and a character is never cut in half.
        Refused{{"appgen", "--\x1B]0;owned\a"}, "appgen: unrecognized option '--\\x1B]0;owned\\x07'"},
        Refused{{"appgen", "\xC2\x9B" "2J"}, "appgen: extra operand '\\xC2\\x9B2J'"},
        Refused{{"appgen", "evil\xE2\x80\xAEgnp.exe"}, "appgen: extra operand 'evil\\u202Egnp.exe'"},
        Refused{{"appgen", "-\xC3\xA9"}, "appgen: invalid option -- '\u00E9'"},
        Refused{{"appgen", "-\xC3"}, "appgen: invalid option -- '\\xC3'"},
        Refused{{"appgen", "-\x7F\n"}, "appgen: invalid option -- '\\x7F'"},
        Refused{{"appgen", "x"}, "appgen: extra operand 'x'"},
        Refused{{"appgen", "-"}, "appgen: extra operand '-'"},
        Refused{{"appgen", "--", "--help"}, "appgen: extra operand '--help'"},
        Refused{{"appgen", "x", "--x"}, "appgen: unrecognized option '--x'"}));

// A lone "--" ends the options and leaves no operand behind, so it counts as an empty command
// line.
TEST(Options, NoneRunsTheForm) {
  Outcome o = run({"appgen"});
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.out + o.err, "");
  EXPECT_EQ(run({"appgen", "--"}).status, -1);
}

// "/?" is the help on Windows, as its own programs take it; elsewhere it is
// a word like any other (a file of appread's), which appgen refuses.
TEST(Options, SlashQuestionMarkIsTheHelpOnWindowsOnly) {
  Outcome slash = run({"appgen", "/?"});
#ifdef _WIN32
  EXPECT_EQ(slash.status, 0);
  EXPECT_EQ(slash.out, run({"appgen", "--help"}).out);
  EXPECT_EQ(slash.err, "");
  EXPECT_EQ(run({"appgen", "/?", "--bogus"}).status, 2);
#else
  EXPECT_EQ(slash.status, 2);
  EXPECT_EQ(slash.err, "appgen: extra operand '/?'\n" + kTry);
#endif
}

TEST(Options, HelpOrVersionAnywhereTheFirstOfThemShown) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"appgen", "--help"},
                                                {"appgen", "--help", "--version"},
                                                {"appgen", "--help", "--help"}}) {
    Outcome o = run(words);
    EXPECT_EQ(o.status, 0) << words.back();
    EXPECT_EQ(o.out.rfind("Usage: appgen [OPTION]...\n", 0), 0u) << o.out;
    EXPECT_EQ(o.err, "");
  }
  Outcome v = run({"appgen", "--version", "--help"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("appgen (QuillMesh Application Generator) ", 0), 0u) << v.out;
}

// GNU's form: the name and the version (the newest entry of the package's
// changelog), the copyright, the licence and that there is no warranty.
TEST(Options, VersionNamesTheChangelogsVersionTheCopyrightTheLicenceAndNoWarranty) {
  // The match keeps iterators into the searched string, so changelog must be a named string that
  // outlives the use of newest[1]. For a line starting "appgen (1.2)" that group is "1.2".
  std::smatch newest;
  const std::string changelog = APPGEN_NEWEST_CHANGE;
  ASSERT_TRUE(std::regex_search(changelog, newest, std::regex(R"(^appgen \(([^)]+)\))"))) << changelog;
  Outcome v = run({"appgen", "--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.err, "");
  std::vector<std::string> lines;
  std::istringstream in(v.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Has to be an ASSERT, since the checks below index up to lines[4]. getline drops the line ends,
  // so a final newline adds no sixth entry.
  ASSERT_EQ(lines.size(), 5u) << v.out;
  EXPECT_EQ(lines[0], "appgen (QuillMesh Application Generator) " + newest[1].str());
  EXPECT_EQ(lines[1], "Copyright (c) 2026 The QuillMesh Application Generator developers");
  EXPECT_EQ(lines[2].rfind("License MIT", 0), 0u) << lines[2];
  EXPECT_EQ(lines[4], "There is NO WARRANTY, to the extent permitted by law.");
}

// What a sysop needs before the first screen: the keys of both kinds of
// field, every answer's width, the way out, the terminal's size.
TEST(Options, HelpNamesTheKeysTheWidthsTheWayOutAndTheTerminal) {
  std::string help = run({"appgen", "--help"}).out;
  for (const char* text :
       {"Backspace", "Ins", "Del", "Home", "End", "Ctrl-Left", "Ctrl-Right", "Esc", "Enter", "Tab",
        "Keys in a text field", "Keys in the HUB type field", "BBS Name, Sysop Name, Co-Sysop Name, BBS Address  30",
        "City  25", "State  2", "Zipcode  10", "Primary BBS Number  14", "Modem Speed  15",
        "BBS Hours  10", "Mail Tosser  19", "Other NET's you ECHO  55", "HUB type  1 digit",
        "What HUB will you receive mail from  30", "Ctrl-C leaves at once without writing APP.TXT (exit status 130)",
        "Ctrl-\\ (131)", "80 columns and 24 rows", "2 to 25", "shows a notice"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
  // In the HUB type field the fixed exit keys of the line editor end it, the
  // vertical arrows among them; only Left and Right move in it.
  std::string hub = help.substr(help.find("Keys in the HUB type field"));
  hub = hub.substr(0, hub.find("\n\n"));
  EXPECT_NE(hub.find("Left, Right and\n               Ctrl-Left, Ctrl-Right move"), std::string::npos) << hub;
  EXPECT_NE(hub.find("Enter, Tab, Shift-Tab, Up, Down, PgUp, PgDn, Ctrl-Home, Ctrl-End\n               end it"),
            std::string::npos)
      << hub;
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  EXPECT_EQ(start, help.size());  // the text ends with a newline
}

TEST(Options, PlainAsksForTheLineFace) {
  Outcome o = run({"appgen", "--plain"});
  EXPECT_EQ(o.status, -1);
  EXPECT_TRUE(o.plain);
  EXPECT_EQ(o.out + o.err, "");
  EXPECT_FALSE(run({"appgen"}).plain);
  EXPECT_EQ(run({"appgen", "--pl"}).err, "appgen: unrecognized option '--pl'\n" + kTry);
  Outcome with_argument = run({"appgen", "--plain=yes"});
  EXPECT_EQ(with_argument.status, 2);
  EXPECT_EQ(with_argument.err, "appgen: option '--plain' doesn't allow an argument\n" + kTry);
  // A file name after --plain is an operand like any other and is refused.
  Outcome operand = run({"appgen", "--plain", "answers.txt"});
  EXPECT_EQ(operand.status, 2);
  EXPECT_EQ(operand.err, "appgen: extra operand 'answers.txt'\n" + kTry);
}

TEST(Options, HelpTellsOfPlainAndItsAnswerFileWithAWholeExample) {
  std::string help = run({"appgen", "--help"}).out;
  for (const char* text : {"--plain", "screen", "reader", "script", "one answer a line", "status 1"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
  // The example, one answer a line in the order asked, ends with the review's Y.
  std::size_t at = help.find("  Night Owl BBS\n");
  ASSERT_NE(at, std::string::npos);
  std::size_t lines = 0;
  // Steps from line start to line start until a line lacks the two-space indent. It begins on the
  // example's first line, so that one is counted too, and the whole block must come to 18.
  for (std::size_t i = at; i < help.size() && help.compare(i, 2, "  ") == 0; i = help.find('\n', i) + 1) ++lines;
  EXPECT_EQ(lines, 15u + 2u + 1u);  // the board particulars, the HUB type and name, Y
  EXPECT_NE(help.find("  2\n  Central HUB\n  Y\n"), std::string::npos);
}

// Opening /dev/full succeeds, but writes to it fail for lack of space. stdio may hold text back
// until a flush, so options() must push its output out before returning; the fclose below comes
// too late to change the status.
TEST(Options, HelpOrVersionThatCannotBeWrittenExits1WithTheReason) {
  for (const char* option : {"--help", "--version"}) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    Outcome o = run({"appgen", option}, full);
    std::fclose(full);
    EXPECT_EQ(o.status, 1) << option;
    EXPECT_EQ(o.err, "appgen: cannot write the output: No space left on device\n") << option;
  }
}

}  // namespace
