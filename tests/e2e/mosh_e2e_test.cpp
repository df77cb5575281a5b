// appgen under mosh, against appgen straight in tmux: the same keys to both,
// and each screen that the one in tmux shows is what mosh's client shows.
// mosh keeps a screen of its own (its server's terminal emulator) and sends
// it to its client: a control that emulator lacks (REP, which the entry it
// sets claims) would garble the screens. The server runs on localhost, with
// the appgen under it given the TERM mosh sets, xterm-256color.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

// The shell command that starts a mosh server running appgen and connects
// its client to it, without local echo predictions; the server's pid goes
// into the file mosh.pid of the working directory.
std::string mosh_command() {
  // mosh-server starts its command in the home folder: back to the pane's.
  return "out=$(MOSH_SERVER_NETWORK_TMOUT=60 mosh-server new -i 127.0.0.1 -- /bin/sh -c "
         "\"cd '$PWD' && TERM=xterm-256color exec " +
         kAppgen +
         "\" 2>mosh.log) || exit 90\n"
         "sed -n 's/.*detached, pid = \\([0-9]*\\).*/\\1/p' mosh.log >mosh.pid\n"
         "set -- $(printf '%s\\n' \"$out\" | sed -n 's/^MOSH CONNECT \\([0-9]*\\) \\(.*\\)$/\\1 \\2/p')\n"
         "[ -n \"$2\" ] || exit 91\n"
         "MOSH_KEY=$2 MOSH_PREDICTION_DISPLAY=never exec mosh-client 127.0.0.1 \"$1\"\n";
}

class UnderMosh : public ::testing::Test {
 protected:
  UnderMosh() : direct_({kAppgen}, direct_setup()), mosh_({"/bin/sh", "-c", mosh_command()}, mosh_setup()) {}
  ~UnderMosh() override {
    // The server, should the run have ended before the program did.
    if (std::optional<std::string> pid = mosh_.read_file("mosh.pid"))
      if (int p = std::atoi(pid->c_str()); p > 0) kill(p, SIGTERM);
  }

  static e2e::TerminalSetup direct_setup() {
    e2e::TerminalSetup s;
    s.term = "xterm-256color";
    return s;
  }
  static e2e::TerminalSetup mosh_setup() {
    e2e::TerminalSetup s;
    s.env = {"LC_ALL=C.UTF-8"};
    return s;
  }

  // Sends the keys (tmux names) or text to both, waits for `text` in tmux,
  // then for mosh to show the same screen.
  struct Step {
    std::vector<std::string> keys;
    std::string literal;
    std::string text;
  };
  ::testing::AssertionResult step(const Step& s) {
    for (TmuxTerminal* t : {&direct_, &mosh_}) {
      if (!s.keys.empty()) t->keys(s.keys);
      if (!s.literal.empty()) t->text(s.literal);
    }
    if (!direct_.wait_for_text(s.text)) return ::testing::AssertionFailure() << "in tmux:\n" << direct_.last_screen();
    std::string want = direct_.screen();
    if (!mosh_.wait_for([&](const std::string& shown) { return shown == want; }, std::chrono::seconds(20)))
      return ::testing::AssertionFailure() << "in tmux:\n" << want << "\nunder mosh:\n" << mosh_.last_screen();
    return ::testing::AssertionSuccess();
  }

  TmuxTerminal direct_, mosh_;
};

// A whole application, with a Node and its HUB: every screen, after every key.
TEST_F(UnderMosh, EveryScreenIsTheOneTmuxShows) {
  ASSERT_TRUE(direct_.wait_for_text("press any key to continue...")) << direct_.last_screen();
  ASSERT_TRUE(mosh_.wait_for_text("press any key to continue...", std::chrono::seconds(30))) << mosh_.last_screen();
  std::vector<Step> steps = {{{"x"}, "", "Zipcode:"}};
  auto answers = [&](const std::vector<std::string>& texts) {
    for (const std::string& a : texts) {
      if (!a.empty()) steps.push_back({{}, a, a});
      steps.push_back({{"Enter"}, "", a});
    }
  };
  answers({"Night Owl BBS", "Rena Colby", "", "1 Main Street", "Dunmore", "PA", "18512"});
  steps.push_back({{"x"}, "", "Other NET's you ECHO:"});
  answers({"555-555-5555", "555-555-5555", "555-555-5556", "9600", "24", "Maximus", "Squish", "FidoNet"});
  steps.insert(steps.end(), {{{"x"}, "", "Please choose one:"},
                             {{}, "3", "3"},
                             {{"Enter"}, "", "What HUB will you receive mail from:"},
                             {{}, "Lakes HUB", "Lakes HUB"},
                             {{"Enter"}, "", "press any key..."},
                             {{"x"}, "", "Again, thank you"},
                             {{"Enter"}, "", "Is everything correct (Y/N)?"},
                             {{"Y"}, "", "press any key to exit..."}});
  for (std::size_t i = 0; i < steps.size(); ++i) ASSERT_TRUE(step(steps[i])) << "step " << i;
  mosh_.keys({"q"});
  direct_.keys({"q"});
  EXPECT_EQ(direct_.wait_exit(), 0);
  EXPECT_TRUE(mosh_.wait_exit(std::chrono::seconds(30)).has_value());
  EXPECT_EQ(mosh_.read_file("APP.TXT"), direct_.read_file("APP.TXT"));
}

}  // namespace
