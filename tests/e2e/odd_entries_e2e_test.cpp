// appgen on terminals whose terminfo entries lack what tmux's has: no clear,
// ed or el (each screen still clean), an empty rmcup (no alternate screen),
// and the screen drawn again after a resize whatever the terminal then shows.
// Each entry is tmux's own with strings cancelled, compiled by tic into a
// folder of the test's own (TERMINFO).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"
#include "tests/e2e/work_dir.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// A terminfo entry `name`: tmux-256color with `changes` (terminfo source,
// "el@," cancels el), in a folder removed with it.
class Entry {
 public:
  Entry(const std::string& name, const std::string& changes) : name_(name) {
    std::string src = dir_.write("src", name + "|tmux with strings cancelled,\n\t" + changes + " use=tmux-256color,\n");
    std::string command = "tic -x -o '" + dir_.path() + "/db' '" + src + "' 2>&1";
    ok_ = std::system(command.c_str()) == 0;
  }
  bool ok() const { return ok_; }

  e2e::TerminalSetup setup() const {
    e2e::TerminalSetup s;
    s.term = name_;
    s.env = {"TERMINFO=" + dir_.path() + "/db"};
    return s;
  }

 private:
  std::string name_;
  e2e::WorkDir dir_;
  bool ok_ = false;
};

// The small-window notice alone on the screen, and after N a review without
// the old answers: nothing of an earlier screen stays behind.
TEST(OddEntries, WithoutClearEdOrElEachScreenIsClean) {
  Entry entry("tmux-noerase", "clear@, ed@, el@, ech@,");
  ASSERT_TRUE(entry.ok());
  TmuxTerminal t({kAppgen}, entry.setup());
  e2e::to_first_field(t);
  t.resize(60, 20);
  ASSERT_TRUE(t.wait_for_text("needs 80x24, this terminal is 60x20")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 2u) << t.last_screen();
  EXPECT_EQ(rows[0], "needs 80x24, this terminal is 60x20") << t.last_screen();
  EXPECT_EQ(rows[1], "Enlarge the window, or press Ctrl-C to leave.") << t.last_screen();
  for (std::size_t r = 2; r < rows.size(); ++r) EXPECT_EQ(rows[r], "") << "row " << r << ":\n" << t.last_screen();
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
  EXPECT_EQ(t.screen().find("needs 80x24"), std::string::npos) << t.last_screen();
  std::vector<std::string> answers(15);
  answers[0] = "Night Owl BBS";
  answers[1] = "Rena Colby";
  e2e::answer_pass(t, answers);
  ASSERT_TRUE(t.wait_for_text("            BBS Name: Night Owl BBS\n")) << t.last_screen();
  t.keys({"N"});
  e2e::answer_pass(t, {"Owl"});
  rows = t.rows();
  ASSERT_GE(rows.size(), 8u) << t.last_screen();
  EXPECT_EQ(rows[6], "            BBS Name: Owl") << t.last_screen();
  EXPECT_EQ(rows[7], "          Sysop Name:") << t.last_screen();
  EXPECT_EQ(t.screen().find("Night"), std::string::npos) << t.last_screen();
}

// An entry whose rmcup is there but empty has no alternate screen: the page
// stays where it is drawn, with the message and the prompt right below it.
TEST(OddEntries, AnEmptyRmcupIsNoAlternateScreen) {
  Entry entry("tmux-noalt", "smcup=, rmcup=,");
  ASSERT_TRUE(entry.ok());
  TmuxTerminal t({kAppgen}, entry.setup());
  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(), 130);
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 15u) << t.last_screen();
  EXPECT_NE(rows[0].find("QuillMesh"), std::string::npos) << t.last_screen();
  EXPECT_EQ(rows[6], "     BBS Name: Night Owl") << t.last_screen();
  EXPECT_EQ(rows[12], "      Zipcode:") << t.last_screen();
  EXPECT_EQ(rows[13], "appgen: interrupted; APP.TXT was not written") << t.last_screen();
  EXPECT_EQ(rows[14], "$") << t.last_screen();
}

// After a resize the whole screen is drawn again, whatever the terminal then
// shows: here tmux's pane was reset behind the program's back first.
TEST(OddEntries, AResizeDrawsTheScreenAgain) {
  TmuxTerminal t({kAppgen});
  e2e::to_first_field(t);
  t.text("Night");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night")) << t.last_screen();
  t.tmux({"send-keys", "-R", "-t", "e2e"});
  ASSERT_TRUE(t.wait_for([](const std::string& s) { return s.find("QuillMesh") == std::string::npos; }))
      << t.last_screen();
  t.resize(81, 25);
  ASSERT_TRUE(t.wait_for_text("     BBS Name: Night\n")) << t.last_screen();
  EXPECT_NE(t.screen().find("QuillMesh"), std::string::npos) << t.last_screen();
  EXPECT_NE(t.screen().find("      Zipcode:"), std::string::npos) << t.last_screen();
}

}  // namespace
