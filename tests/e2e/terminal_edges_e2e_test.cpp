// appgen at the terminal's edges: a paste never holds Ctrl-C back, a
// terminal that takes no output never holds a signal back, one left
// non-blocking loses no frame, a refused key rings the bell, the real size
// wins over LINES and COLUMNS, and a failed set-up says what failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/appgen_flow.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The first field (BBS Name, 30 characters) full.
const std::string kFullName(30, 'N');

void fill_first_field(TmuxTerminal& t) {
  e2e::to_first_field(t);
  t.text(kFullName);
  ASSERT_TRUE(t.wait_for_text("BBS Name: " + kFullName)) << t.last_screen();
}

// The process has ended and its parent has taken its status.
bool gone(int pid) {
  char state = e2e::process_state(pid);
  return state == '?' || state == 'Z';
}

// Whether `sig` waits to be delivered to the process (/proc's SigPnd and ShdPnd).
bool pending(int pid, int sig) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    if (mask >> (sig - 1) & 1) return true;
  }
  return false;
}

// Full repaints, one for each SIGWINCH, until far more than a terminal
// holds is waiting to be written: each signal is sent once the one before
// has been delivered and the process has gone back to its wait, so that no
// two come together. With a count of 0, only that wait for the last one.
void ask_for_repaints(int pid, int count) {
  for (int i = 0; i <= count; ++i) {
    if (i < count) {
      ASSERT_EQ(kill(pid, SIGWINCH), 0);
    }
    auto end = steady_clock::now() + milliseconds(500);
    while ((pending(pid, SIGWINCH) || e2e::process_state(pid) == 'R') && steady_clock::now() < end)
      std::this_thread::sleep_for(milliseconds(1));
  }
}

TEST(Paste, AHundredKilobytesIntoAFullFieldDoNotHoldCtrlCBack) {
  TmuxTerminal t({kAppgen});
  fill_first_field(t);
  std::string paste = t.dir() + "/paste";
  std::ofstream(paste) << std::string(100 * 1024, 'x');
  t.tmux({"load-buffer", paste});
  t.tmux({"paste-buffer", "-t", "e2e"});
  t.keys({"C-c"});  // reaches the terminal right behind the paste
  auto sent = steady_clock::now();
  // Held behind the paste, Ctrl-C would wait for hours of refusal tones:
  // the end must come while the paste is still far from taken. How soon it
  // comes is a figure for the record, not a bound of a loaded machine's.
  std::optional<int> status = t.wait_status(std::chrono::seconds(20));
  auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - sent);
  EXPECT_TRUE(e2e::ended_by_signal(status, SIGINT)) << "still running 20 s after Ctrl-C";
  RecordProperty("ms_from_ctrl_c_to_the_end", static_cast<int>(took.count()));
  EXPECT_EQ(t.modes_now(), t.modes_before());
}

TEST(Paste, ARefusedKeyRingsTheTerminalsBell) {
  TmuxTerminal t({kAppgen});
  fill_first_field(t);
  auto bell = [&] { return t.tmux({"display-message", "-p", "-t", "e2e", "#{window_bell_flag}"}).out; };
  ASSERT_EQ(bell(), "0\n");
  t.text("x");  // the 31st
  EXPECT_TRUE(t.wait_for([&](const std::string&) { return bell() == "1\n"; })) << "no bell";
  EXPECT_NE(t.screen().find("BBS Name: " + kFullName + "\n"), std::string::npos) << t.last_screen();
}

// The terminal stalled: the tmux server stopped reads nothing from the
// pane, as a stalled link, and far more than the terminal holds waits to be
// written.
void stall(TmuxTerminal& t, int& pid, int& server) {
  pid = t.pid();
  server = t.server_pid();
  ASSERT_EQ(kill(server, SIGSTOP), 0);
  ask_for_repaints(pid, 300);
}

TEST(StalledTerminal, AnEndingSignalEndsTheProgramAndTheModesComeBack) {
  TmuxTerminal t({kAppgen});
  ASSERT_NO_FATAL_FAILURE(fill_first_field(t));
  int pid = 0, server = 0;
  ASSERT_NO_FATAL_FAILURE(stall(t, pid, server));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // Held by the terminal, the signal would wait as long as the server is
  // stopped; the wait for the end is long only for a loaded machine's sake.
  auto sent = steady_clock::now();
  auto end = sent + std::chrono::seconds(10);
  while (!gone(pid) && steady_clock::now() < end) std::this_thread::sleep_for(milliseconds(5));
  bool ended = gone(pid);
  auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - sent);
  ASSERT_EQ(kill(server, SIGCONT), 0);
  EXPECT_TRUE(ended) << "still running 10 s after SIGTERM, the terminal stalled";
  RecordProperty("ms_from_sigterm_to_the_end", static_cast<int>(took.count()));
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGTERM));
  EXPECT_EQ(t.modes_now(), t.modes_before());
}

// Waits, generously for a loaded machine, until the process has stopped ('T').
bool wait_stopped(int pid) {
  auto end = steady_clock::now() + std::chrono::seconds(10);
  while (e2e::process_state(pid) != 'T' && steady_clock::now() < end) std::this_thread::sleep_for(milliseconds(5));
  return e2e::process_state(pid) == 'T';
}

// Ctrl-Z as a signal (a stopped server types nothing): the stop restores
// the terminal within the bound of the restore at exit, not once the
// terminal drains. Continued, the program sets the terminal up again and
// draws the whole screen.
TEST(StalledTerminal, SigtstpStopsTheProgramAndContinuedItDrawsTheScreenWhole) {
  TmuxTerminal t({kAppgen});
  ASSERT_NO_FATAL_FAILURE(fill_first_field(t));
  std::string before = t.screen();
  int pid = 0, server = 0;
  ASSERT_NO_FATAL_FAILURE(stall(t, pid, server));
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  auto sent = steady_clock::now();
  bool stopped = wait_stopped(pid);
  auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - sent);
  ASSERT_EQ(kill(server, SIGCONT), 0);
  ASSERT_TRUE(stopped) << "not stopped 10 s after SIGTSTP, the terminal stalled";
  RecordProperty("ms_from_sigtstp_to_the_stop", static_cast<int>(took.count()));
  EXPECT_EQ(t.modes_now(), t.modes_before());
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(t.wait_for([&](const std::string& s) { return s == before; })) << t.last_screen();
  EXPECT_NE(t.modes_now(), t.modes_before());
  t.keys({"C-c"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGINT));
}

// A SIGCONT that comes while the stop still restores the terminal ends that
// stop: the program must not stop afterwards and stay stopped.
TEST(StalledTerminal, ASigcontDuringTheStopIsNotLost) {
  TmuxTerminal t({kAppgen});
  ASSERT_NO_FATAL_FAILURE(fill_first_field(t));
  int pid = 0, server = 0;
  ASSERT_NO_FATAL_FAILURE(stall(t, pid, server));
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  // Sent before the program has taken the SIGTSTP, the SIGCONT would only
  // discard it: it must come once the stop has begun.
  auto end = steady_clock::now() + std::chrono::seconds(10);
  while (pending(pid, SIGTSTP) && steady_clock::now() < end) std::this_thread::sleep_for(milliseconds(1));
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_EQ(kill(server, SIGCONT), 0);
  // Stopped now, the program would wait for a SIGCONT that has come and
  // gone, and the key would never be taken.
  t.keys({"BSpace"});
  EXPECT_TRUE(t.wait_for_text("BBS Name: " + kFullName.substr(1) + "\n"))
      << "state " << e2e::process_state(pid) << "\n" << t.last_screen();
  t.keys({"C-c"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGINT));
}

// The terminal's size set on the terminal itself, as a window does: the
// program gets SIGWINCH. (tmux keeps its own idea of the pane's size.)
void set_size(int fd, int cols, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ASSERT_EQ(ioctl(fd, TIOCSWINSZ, &ws), 0);
}

// A terminal left non-blocking that takes no output for a while: the
// notice of a window too small fills it, then the window is large again.
// The page drawn then must arrive, not be lost to EAGAIN while the shadow
// takes it as shown.
TEST(NonBlockingTerminal, EveryFrameArrivesAndTheFlagsComeBack) {
  e2e::TerminalSetup setup;
  setup.nonblocking = true;
  TmuxTerminal t({kAppgen}, setup);
  fill_first_field(t);
  std::string before = t.screen();
  int pid = t.pid();
  int server = t.server_pid();
  int tty = open(t.pane_tty().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(tty, 0);
  set_size(tty, 70, 25);
  ASSERT_TRUE(t.wait_for_text("this terminal is 70x25")) << t.last_screen();
  ASSERT_EQ(kill(server, SIGSTOP), 0);
  ask_for_repaints(pid, 600);
  set_size(tty, 80, 25);
  ask_for_repaints(pid, 0);
  ASSERT_EQ(kill(server, SIGCONT), 0);
  close(tty);
  EXPECT_TRUE(t.wait_for([&](const std::string& s) { return s == before; })) << t.last_screen();
  t.keys({"Enter"});
  t.text("Ann");
  EXPECT_TRUE(t.wait_for_text("   Sysop Name: Ann\n")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_TRUE(e2e::ended_by_signal(t.wait_status(), SIGINT));
  std::optional<int> flags = t.flags_after();
  ASSERT_TRUE(flags.has_value());
  EXPECT_TRUE(*flags & O_NONBLOCK) << "the terminal's flags were not put back";
}

// LINES and COLUMNS left in the environment (from a smaller window, a
// script) do not override the terminal's own size.
TEST(TerminalSize, TheRealSizeWinsOverLinesAndColumnsInTheEnvironment) {
  for (const char* env : {"LINES=10 COLUMNS=40", "LINES=99999 COLUMNS=99999"}) {
    TmuxTerminal t({"/bin/sh", "-c", std::string("export ") + env + "; exec " + kAppgen});
    EXPECT_TRUE(t.wait_for_text("press any key to continue...")) << env << "\n" << t.last_screen();
  }
}

struct SetUpFailure {
  const char* name;
  std::string command;  // run by sh in the pane
  std::string message;
};

class CursesSetUp : public ::testing::TestWithParam<SetUpFailure> {};

// The message names what failed, and a TERM that holds control bytes is
// shown escaped, never sent to the terminal as it is.
TEST_P(CursesSetUp, AFailureNamesWhatFailed) {
  // curses keeps what it allocated for a terminal it could not set up,
  // and the process ends right after: no leak of ours.
  e2e::TerminalSetup setup;
  setup.env = {"LSAN_OPTIONS=detect_leaks=0"};
  TmuxTerminal t({"/bin/sh", "-c", GetParam().command + "; exec " + kAppgen}, setup);
  EXPECT_TRUE(e2e::exited_with(t.wait_status(), 2));
  // Then the way that needs no screens: appgen --plain.
  EXPECT_TRUE(t.wait_for_text("appgen: " + GetParam().message +
                              "\nappgen: 'appgen --plain' asks the same questions as plain lines of text\n$"))
      << t.last_screen();
}

const SetUpFailure kSetUpFailures[] = {
    {"UnknownType", "export TERM=no-such-terminal", "unknown terminal type \"no-such-terminal\""},
    {"ControlBytesInTerm", "export TERM=\"$(printf 'x\\033]2;owned\\007')\"",
     "unknown terminal type \"x\\x1B]2;owned\\x07\""},
    {"NoCursorAddressing", "export TERM=dumb",
     "terminal type \"dumb\" has no cursor addressing, which the screens need"},
    {"NoFreeDescriptor", "ulimit -n 6",
     "cannot set up the terminal: Too many open files"},
};

void PrintTo(const SetUpFailure& f, std::ostream* os) { *os << f.name; }

INSTANTIATE_TEST_SUITE_P(Failures, CursesSetUp, ::testing::ValuesIn(kSetUpFailures),
                         [](const ::testing::TestParamInfo<SetUpFailure>& info) { return std::string(info.param.name); });

}  // namespace
