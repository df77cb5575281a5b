// Keys over a slow serial line: slowline (slowline.cpp) gives the program a
// terminal that reports the line's speed and delivers what is typed one
// character time (ten bits) apart, 33 ms at 300 bit/s. Every key sequence
// and every terminal reply must still be taken whole, however slowly its
// bytes come.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"
#include "tests/e2e/line_pace.h"

namespace {

using e2e::TmuxTerminal;
using std::chrono::milliseconds;

const std::string kSlowline = SLOWLINE_PATH;
const std::string kKeyecho = KEYECHO_PATH;

TEST(LinePace, EachCharacterTakesTenBitsAndAnIdleLineSendsAtOnce) {
  using namespace std::chrono;
  EXPECT_EQ(duration_cast<microseconds>(e2e::character_time(300)).count(), 33333);
  EXPECT_EQ(duration_cast<microseconds>(e2e::character_time(9600)).count(), 1041);
  auto t0 = e2e::LineClock::now();
  // Typed while the one before is still on the line: right behind it.
  EXPECT_EQ(e2e::through_at(t0, t0, 1200), t0 + e2e::character_time(1200));
  // Typed on an idle line: at once.
  EXPECT_EQ(e2e::through_at(t0 + seconds(1), t0, 1200), t0 + seconds(1));
}

TEST(SlowLine, TheProgramsTerminalReportsTheLinesSpeed) {
  for (const char* speed : {"300", "2400"}) {
    TmuxTerminal t({kSlowline, speed, "stty", "speed"});
    EXPECT_TRUE(t.wait_for_text(std::string(speed) + "\n$")) << t.last_screen();
  }
}

class SlowLine : public ::testing::TestWithParam<int> {};

std::string speed_name(const ::testing::TestParamInfo<int>& info) {
  return std::to_string(info.param) + "_bits_per_second";
}

// Bytes as tmux's send-keys -H takes them, with what a PC gives for them
// (nothing for a terminal's reply).
struct Sent {
  const char* what;
  const char* hex;
  std::vector<std::string> words;
};

const Sent kSent[] = {
    {"Up", "1b 4f 41", {"4800"}},
    {"Down", "1b 5b 42", {"5000"}},
    {"Left", "1b 4f 44", {"4B00"}},
    {"Right", "1b 5b 43", {"4D00"}},
    {"Home", "1b 5b 31 7e", {"4700"}},
    {"End", "1b 5b 34 7e", {"4F00"}},
    {"F1", "1b 4f 50", {"3B00"}},
    {"F5", "1b 5b 31 35 7e", {"3F00"}},
    {"F10", "1b 5b 32 31 7e", {"4400"}},
    {"F12", "1b 5b 32 34 7e", {"8600"}},
    {"Delete", "1b 5b 33 7e", {"5300"}},
    // The terminal's reply to a query of its background colour.
    {"OSC 11 reply", "1b 5d 31 31 3b 72 67 62 3a 31 63 31 63 2f 31 63 31 63 2f 31 63 31 63 1b 5c", {}},
    // xterm's reply to DA1, 35 bytes.
    {"DA1 reply", "1b 5b 3f 36 34 3b 31 3b 32 3b 36 3b 39 3b 31 35 3b 31 36 3b 31 37 3b 31 38 3b 32 31 3b 32 32 3b 32 38 63", {}},
    {"z", "7a", {"2C7A"}},
};

std::vector<std::string> logged(TmuxTerminal& t) {
  std::vector<std::string> words;
  std::istringstream in(t.read_file("keys.log").value_or(""));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST_P(SlowLine, EveryKeyAndReplyIsTakenWhole) {
  TmuxTerminal t({kSlowline, std::to_string(GetParam()), kKeyecho});
  ASSERT_TRUE(t.wait_for_text("keys: 0;")) << t.last_screen();
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  std::vector<std::string> expected;
  for (const Sent& s : kSent) {
    std::istringstream bytes(s.hex);
    for (std::string b; bytes >> b;) args.push_back(b);
    expected.insert(expected.end(), s.words.begin(), s.words.end());
  }
  t.tmux(args);
  // The last key, z, comes after everything else: once it is in, all is.
  ASSERT_TRUE(t.wait_for([&](const std::string&) {
    std::vector<std::string> words = logged(t);
    return !words.empty() && words.back() == "2C7A";
  })) << t.last_screen();
  EXPECT_EQ(logged(t), expected);
}

// The keys of the text field that refuse (every extended key) leave the
// answer as typed, and a reply of the terminal's types nothing into it.
TEST_P(SlowLine, NothingOfTheKeysReachesTheAnswerFile) {
  TmuxTerminal t({kSlowline, std::to_string(GetParam()), e2e::kAppgen});
  e2e::to_first_field(t);
  t.keys({"A", "Up", "b", "Down", "Left", "Right", "Home", "End", "F1", "F5", "F10", "DC", "c"});
  t.tmux({"send-keys", "-t", "e2e", "-H", "1b", "5d", "31", "31", "3b", "72", "67", "62", "3a", "30", "2f", "30",
          "2f", "30", "07"});
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("BBS Name: Abc\n")) << t.last_screen();
  e2e::answer_screen(t, "Zipcode:", std::vector<std::string>(6));
  e2e::answer_screen(t, "Other NET's you ECHO:", std::vector<std::string>(8));
  e2e::choose_hub(t, "1");
  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
  e2e::confirm_and_exit(t);
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of({"Abc"})) << ::testing::PrintToString(file->substr(0, 40));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowLine, ::testing::Values(300, 1200, 2400, 9600), speed_name);

}  // namespace
