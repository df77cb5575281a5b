// What the terminal holds after each way out of appgen, on terminals of
// several kinds (with and without an alternate screen, with and without a
// keypad mode): the cursor shown, the normal screen, the keypad's normal
// mode, the modes and the flags as they were, the shell's prompt on the line
// right below what the program left, and nothing typed ahead left for the
// shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

const char kInterrupted[] = "appgen: interrupted; APP.TXT was not written";

// Bytes typed that wait on the terminal to be read.
int waiting_input(TmuxTerminal& t) {
  int fd = open(t.pane_tty().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  int n = -1;
  if (fd >= 0 && ioctl(fd, FIONREAD, &n) != 0) n = -1;
  if (fd >= 0) close(fd);
  return n;
}

void in_a_field(TmuxTerminal& t) {
  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
}

struct WayOut {
  const char* name;
  void (*take)(TmuxTerminal& t);  // from the start to the end
  int signal;                     // that ends the program, or 0: status 0
  const char* above_prompt;       // the line the program left last
};

const WayOut kWaysOut[] = {
    {"NormalEnd",
     [](TmuxTerminal& t) {
       e2e::walk_to_review(t);
       t.keys({"Y"});
       ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
       t.keys({"q", "a", "b", "c"});
     },
     0, "press any key to exit..."},
    // The keys typed right behind Ctrl-C must not reach the shell.
    {"CtrlCInAField",
     [](TmuxTerminal& t) {
       in_a_field(t);
       t.keys({"C-c", "a", "b", "c"});
     },
     SIGINT, kInterrupted},
    {"CtrlCFromTheNotice",
     [](TmuxTerminal& t) {
       in_a_field(t);
       t.resize(60, 20);
       ASSERT_TRUE(t.wait_for_text("or press Ctrl-C to leave.")) << t.last_screen();
       t.keys({"C-c", "a", "b", "c"});
     },
     SIGINT, kInterrupted},
    {"HangUp",
     [](TmuxTerminal& t) {
       in_a_field(t);
       ASSERT_EQ(kill(t.pid(), SIGHUP), 0);
     },
     SIGHUP, "      Zipcode:"},
    // Keys typed while the program was stopped wait on the terminal as the
    // signal ends it: they must not reach the shell.
    {"Terminate",
     [](TmuxTerminal& t) {
       in_a_field(t);
       ASSERT_EQ(kill(t.pid(), SIGSTOP), 0);
       ASSERT_TRUE(t.wait_for([&](const std::string&) { return e2e::process_state(t.pid()) == 'T'; }));
       t.text("abc");
       ASSERT_TRUE(t.wait_for([&](const std::string&) { return waiting_input(t) == 3; })) << waiting_input(t);
       ASSERT_EQ(kill(t.pid(), SIGTERM), 0);
       ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
     },
     SIGTERM, "      Zipcode:"},
};

const char* const kTerminals[] = {"xterm", "vt220", "linux", "screen"};

class TerminalAfter : public ::testing::TestWithParam<std::tuple<WayOut, const char*>> {};

TEST_P(TerminalAfter, TheWayOutLeavesItAsItWasWithThePromptBelowTheLastLine) {
  const WayOut& way = std::get<0>(GetParam());
  e2e::TerminalSetup setup;
  setup.term = std::get<1>(GetParam());
  TmuxTerminal t({kAppgen}, setup);
  way.take(t);
  if (HasFatalFailure()) return;
  std::optional<int> status = t.wait_status();
  if (way.signal != 0) {
    EXPECT_TRUE(e2e::ended_by_signal(status, way.signal));
  } else {
    EXPECT_TRUE(e2e::exited_with(status, 0));
  }
  std::istringstream flags(t.tmux({"display-message", "-p", "-t", "e2e",
                                   "#{cursor_flag} #{alternate_on} #{keypad_flag} #{keypad_cursor_flag}"})
                               .out);
  int cursor_shown = -1, alternate = -1, keypad = -1, cursor_keys = -1;
  flags >> cursor_shown >> alternate >> keypad >> cursor_keys;
  EXPECT_EQ(cursor_shown, 1) << "the cursor is left hidden";
  EXPECT_EQ(alternate, 0) << "still on the alternate screen";
  EXPECT_EQ(keypad, 0) << "the keypad left in application mode";
  EXPECT_EQ(cursor_keys, 0) << "the cursor keys left in application mode";
  EXPECT_EQ(t.modes_now(), t.modes_before());
  EXPECT_EQ(t.flags_after().value_or(-1) & O_NONBLOCK, 0);
  EXPECT_EQ(t.typeahead_after(), 0) << "bytes typed ahead were left for the shell";
  // The launcher's "$ " is the shell's prompt: right below the last line,
  // which nothing has overwritten, and nothing after it.
  std::vector<std::string> rows = t.rows();
  int prompt = t.cursor_row();
  ASSERT_GE(prompt, 1) << t.last_screen();
  ASSERT_LT(prompt, static_cast<int>(rows.size())) << t.last_screen();
  EXPECT_EQ(rows[prompt], "$") << t.last_screen();
  EXPECT_EQ(rows[prompt - 1], way.above_prompt) << t.last_screen();
  for (std::size_t r = prompt + 1; r < rows.size(); ++r) EXPECT_EQ(rows[r], "") << "row " << r << "\n" << t.last_screen();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalAfter,
                         ::testing::Combine(::testing::ValuesIn(kWaysOut), ::testing::ValuesIn(kTerminals)),
                         [](const ::testing::TestParamInfo<std::tuple<WayOut, const char*>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
