// The built appgen --plain: from a pipe, and on a pseudo-terminal in its
// ordinary line mode as a sysop with a screen reader uses it, against the
// screens in a real terminal (tmux), for every set of answers in the one
// table; and the ways a run of the plain face ends.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/appgen_flow.h"
#include "tests/e2e/work_dir.h"
#include "tests/support/answer_sets.h"

namespace {

using answer_sets::AnswerSet;
using e2e::WorkDir;
using e2e::kAppgen;
using e2e::TmuxTerminal;
using Clock = std::chrono::steady_clock;

namespace fs = std::filesystem;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// appgen --plain in `dir`, its standard input the file `input`, through the
// shell so that `redirect` can close or replace standard output. TERM unset.
e2e::RunResult plain_from_file(const WorkDir& dir, const std::string& input, const std::string& redirect = "") {
  std::string path = dir.write("answers.txt", input);
  return e2e::run({"sh", "-c", "cd " + quoted(dir.path()) + " && exec env -u TERM LC_ALL=C.UTF-8 " +
                                   quoted(kAppgen) + " --plain " + redirect},
                  path);
}

// How a run on the pseudo-terminal ends once the lines are typed and the
// program asks again: keys typed without Enter, the terminal hung up, or a
// signal sent to the program; or nothing, and the program ends by itself.
struct PtyEnd {
  std::string keys;
  bool hang_up = false;
  int signal = 0;
  bool any() const { return !keys.empty() || hang_up || signal != 0; }
};

// A program on a new pseudo-terminal in the kernel's ordinary modes: line
// editing, echo, Enter as a line end. It types each line once the program
// asks (its output ends in ": " or "? "), then ends the run as `end` says.
struct PtyRun {
  int status = -1;      // 128 + N for a program that signal N ended
  bool signaled = false;  // ended by a signal, as its parent sees
  std::string out;  // everything the terminal showed: the program's output and the echo
};

// Before typing a line (its index), once the program asks for it: what the
// test does to the running program (its pid), such as sending it signals.
struct Midway {
  std::size_t at = 0;
  std::function<void(pid_t)> act;
};

// The conversation with a program already started: `to` its input, `from`
// its output (both closed here), each line typed once it asks.
PtyRun converse(pid_t pid, int to, int from, const std::vector<std::string>& lines, const PtyEnd& end,
                const Midway& midway) {
  PtyRun r;
  // A bound for each step (the next question, the end after the last), not
  // for the whole run: a long one on a loaded machine is no hang.
  constexpr auto kStep = std::chrono::seconds(20);
  Clock::time_point deadline = Clock::now() + kStep;
  std::size_t asked_from = 0;  // output before this has been answered
  auto read_some = [&](int wait_ms) {
    pollfd fd{from, POLLIN, 0};
    if (poll(&fd, 1, wait_ms) <= 0) return true;
    char buf[4096];
    ssize_t n = read(from, buf, sizeof buf);
    if (n <= 0) return false;  // the program has gone (EIO, or the pipe's end)
    r.out.append(buf, static_cast<std::size_t>(n));
    return true;
  };
  auto asking = [&] {
    std::string since = r.out.substr(asked_from);
    return since.size() >= 2 && (since.compare(since.size() - 2, 2, ": ") == 0 ||
                                 since.compare(since.size() - 2, 2, "? ") == 0);
  };
  bool open = true;
  std::vector<std::string> typed = lines;
  if (end.any()) typed.push_back(end.keys);
  for (std::size_t i = 0; i < typed.size() && open; ++i) {
    deadline = Clock::now() + kStep;
    while (open && !asking() && Clock::now() < deadline) open = read_some(100);
    if (!open || !asking()) break;
    asked_from = r.out.size();
    if (end.hang_up && i + 1 == typed.size()) {
      close(to);  // the terminal hangs up
      to = -1;
      break;
    }
    if (end.signal != 0 && i + 1 == typed.size()) {
      kill(pid, end.signal);
      break;
    }
    if (midway.act && i == midway.at) midway.act(pid);
    std::string keys = i < lines.size() ? typed[i] + (to == from ? "\r" : "\n") : typed[i];
    if (write(to, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
  }
  if (to != from && to >= 0) {
    close(to);  // a pipe's end of input
    to = -1;
  }
  deadline = Clock::now() + kStep;
  while (open && Clock::now() < deadline) open = read_some(100);
  if (to >= 0) close(to);
  if (from != to) close(from);
  int status = 0;
  for (int n = 0; waitpid(pid, &status, WNOHANG) == 0; ++n) {
    if (Clock::now() > deadline) kill(pid, SIGKILL);
    poll(nullptr, 0, 10);
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.signaled = WIFSIGNALED(status);
  return r;
}

void exec_in(const WorkDir& dir, const std::vector<std::string>& argv, const char* term) {
  if (chdir(dir.path().c_str()) != 0) _exit(127);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::string term_var = std::string("TERM=") + term;
  char lc[] = "LC_ALL=C.UTF-8";
  char* env[] = {lc, term_var.data(), nullptr};
  if (*term == '\0') env[1] = nullptr;
  execve(args[0], args.data(), env);
  _exit(127);
}

PtyRun run_in_pty(const WorkDir& dir, const std::vector<std::string>& argv, const std::vector<std::string>& lines,
                  const PtyEnd& end = {}, const Midway& midway = {}) {
  int master = -1;
  winsize ws{25, 80, 0, 0};
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) throw std::runtime_error("forkpty");
  if (pid == 0) exec_in(dir, argv, "dumb");
  return converse(pid, master, master, lines, end, midway);
}

// The same on pipes: standard input one, standard output and error another.
PtyRun run_on_pipes(const WorkDir& dir, const std::vector<std::string>& lines, const Midway& midway = {},
                    const PtyEnd& end = {}) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    setpgid(0, 0);  // a job of its own, as a shell starts it, which a stop signal stops
    exec_in(dir, {kAppgen, "--plain"}, "");
  }
  close(in[0]);
  close(out[1]);
  return converse(pid, in[1], out[0], lines, end, midway);
}

// Nothing but text: no byte below 32 except the line ends.
void expect_only_text(const std::string& out, const char* where) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto b = static_cast<unsigned char>(out[i]);
    ASSERT_TRUE(b >= 32 || b == '\n' || b == '\r')
        << where << ": byte " << static_cast<int>(b) << " at " << i << " in:\n" << out;
  }
}

// The record the set's passes leave, with the delimiters of the last.
std::string expected_record(const AnswerSet& set) {
  const char* hub_texts[] = {"Regional HUB", "Local HUB", "Node"};
  std::vector<std::vector<std::string>> passes;
  for (const answer_sets::Pass& p : set.passes)
    passes.push_back(e2e::pass_texts(p.answers, p.hub_name, hub_texts[p.hub_choice[0] - '1']));
  return e2e::record_after(passes);
}

// The screens in tmux, typed the set's answers; the APP.TXT they write.
std::optional<std::string> screens_answer_file(const AnswerSet& set) {
  TmuxTerminal t({kAppgen});
  EXPECT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  for (std::size_t p = 0; p < set.passes.size(); ++p) {
    std::vector<std::string> typed;
    for (const std::string& a : set.passes[p].answers) typed.push_back(answer_sets::utf8_of(a));
    e2e::answer_pass(t, typed, set.passes[p].hub_choice, answer_sets::utf8_of(set.passes[p].hub_name));
    if (p + 1 == set.passes.size()) {
      e2e::confirm_and_exit(t);
    } else {
      t.keys({"n"});
      EXPECT_TRUE(t.wait_for([](const std::string& s) { return s.find("(Y/N)?") == std::string::npos; }))
          << t.last_screen();
    }
  }
  return t.read_file("APP.TXT");
}

class PlainE2e : public ::testing::TestWithParam<AnswerSet> {};

TEST_P(PlainE2e, FromAPipeAndOnATerminalWritesTheAnswerFileOfTheScreens) {
  const AnswerSet& set = GetParam();
  std::string expected = expected_record(set);
  std::optional<std::string> screens = screens_answer_file(set);
  ASSERT_TRUE(screens.has_value());
  EXPECT_TRUE(*screens == expected) << "the screens";

  std::vector<std::string> lines = answer_sets::plain_lines(set);
  WorkDir piped;
  e2e::RunResult pipe = plain_from_file(piped, answer_sets::joined(lines));
  EXPECT_EQ(pipe.status, 0) << pipe.err;
  EXPECT_EQ(pipe.err, "");
  EXPECT_TRUE(piped.file("APP.TXT") == screens) << "from a pipe";
  expect_only_text(pipe.out, "from a pipe");

  WorkDir typed;
  PtyRun pty = run_in_pty(typed, {kAppgen, "--plain"}, lines);
  EXPECT_EQ(pty.status, 0) << pty.out;
  EXPECT_TRUE(typed.file("APP.TXT") == screens) << "on a terminal:\n" << pty.out;
  expect_only_text(pty.out, "on a terminal");
  EXPECT_NE(pty.out.find("Creating APP.TXT....\r\nUpdating APP.TXT....\r\n"), std::string::npos) << pty.out;
}

INSTANTIATE_TEST_SUITE_P(Table, PlainE2e, ::testing::ValuesIn(answer_sets::table()),
                         [](const auto& info) { return std::string(info.param.name); });

std::string empty_application() { return answer_sets::joined(answer_sets::plain_lines(answer_sets::table()[0])); }

TEST(PlainEnds, ARefusedAnswerFromAPipeNamesItsLineAndWritesNothing) {
  std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[0]);
  lines[5] = "ILL";
  WorkDir dir;
  e2e::RunResult r = plain_from_file(dir, answer_sets::joined(lines));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appgen: line 6: State takes at most 2 characters, and this answer has 3; APP.TXT was not written\n");
  EXPECT_FALSE(dir.file("APP.TXT").has_value());
}

TEST(PlainEnds, ARefusedAnswerOnATerminalIsAskedAgainWithTheReason) {
  std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[0]);
  lines.insert(lines.begin() + 15, "7");     // the HUB type
  lines.insert(lines.begin() + 5, "ILL");    // State
  WorkDir dir;
  PtyRun r = run_in_pty(dir, {kAppgen, "--plain"}, lines);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("State (at most 2): ILL\r\nState takes at most 2 characters, and this answer has 3.\r\n"
                       "State (at most 2): "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("(1, 2 or 3): 7\r\nThe HUB type is 1, 2 or 3.\r\nPlease choose one"), std::string::npos) << r.out;
  EXPECT_EQ(dir.file("APP.TXT")->size(), 393u);
}

TEST(PlainEnds, TheEndOfInputBeforeTheLastAnswerWritesNothing) {
  std::string whole = empty_application();
  WorkDir dir;
  e2e::RunResult r = plain_from_file(dir, whole.substr(0, whole.size() - 2));  // all but the Y
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appgen: end of input before the application was complete; APP.TXT was not written\n");
  EXPECT_FALSE(dir.file("APP.TXT").has_value());
}

// Ctrl-D at the start of a line is the end of input; in the middle of one it
// hands over what is typed, and a second one is then the end, as for every
// program that reads lines.
TEST(PlainEnds, CtrlDAtATerminalIsTheEndOfInputToo) {
  struct CtrlD {
    const char* keys;
    const char* asked;  // the question the end of input comes at
  };
  for (CtrlD c : {CtrlD{"\x04", "Sysop Name (at most 30): \r\n"}, CtrlD{"Ann\x04\x04", "Co-Sysop Name (at most 30): \r\n"}}) {
    SCOPED_TRACE(c.keys);
    WorkDir dir;
    PtyRun r = run_in_pty(dir, {kAppgen, "--plain"}, {"Night Owl"}, {c.keys});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(std::string(c.asked) +
                         "appgen: end of input before the application was complete; APP.TXT was not written\r\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(dir.file("APP.TXT").has_value());
  }
}

TEST(PlainEnds, AClosedOrFullStandardOutputIsAWriteErrorWithStatus1) {
  struct Out {
    const char* redirect;
    const char* reason;
  };
  for (Out o : {Out{">&-", "Bad file descriptor"}, Out{">/dev/full", "No space left on device"}}) {
    WorkDir dir;
    e2e::RunResult r = plain_from_file(dir, empty_application(), o.redirect);
    EXPECT_EQ(r.status, 1) << o.redirect;
    EXPECT_EQ(r.err, std::string("appgen: write error: ") + o.reason + "\n") << o.redirect;
    EXPECT_FALSE(dir.file("APP.TXT").has_value()) << o.redirect;
  }
}

// Standard output is a pipe whose reader has gone before appgen starts, so
// that no write can find it still there, and SIGPIPE has its default action,
// as under a shell: the first write fails, and nothing is written.
TEST(PlainEnds, AStandardOutputWhoseReaderHasGoneIsAWriteError) {
  WorkDir dir;
  std::string path = dir.write("answers.txt", empty_application());
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  close(out[0]);  // the reader gone
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int in = open(path.c_str(), O_RDONLY);
    if (in < 0 || chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {in, out[1], err[0], err[1]}) close(fd);
    signal(SIGPIPE, SIG_DFL);
    char lc[] = "LC_ALL=C.UTF-8";
    char* env[] = {lc, nullptr};
    execle(kAppgen.c_str(), kAppgen.c_str(), "--plain", static_cast<char*>(nullptr), env);
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  std::string said;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
  for (bool open = true; open && Clock::now() < deadline;) {
    pollfd fd{err[0], POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char buf[512];
    ssize_t n = read(err[0], buf, sizeof buf);
    open = n > 0;
    if (open) said.append(buf, static_cast<std::size_t>(n));
  }
  close(err[0]);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) kill(pid, SIGKILL);
    poll(nullptr, 0, 10);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  EXPECT_EQ(said, "appgen: write error: Broken pipe\n");
  EXPECT_FALSE(dir.file("APP.TXT").has_value());
}

// A close of standard output that fails (NFS, a quota: io_fault.cpp), after
// APP.TXT is written: status 1, and the message says that APP.TXT was written.
TEST(PlainEnds, AStandardOutputWhoseCloseFailsIsAWriteErrorAndSaysAppTxtWasWritten) {
  if (APPGEN_LINKED_STATIC) GTEST_SKIP() << "a static appgen takes no preloaded library";
  WorkDir dir;
  e2e::RunResult r = e2e::run({"sh", "-c",
                               "cd " + quoted(dir.path()) + " && CLOSE_FAULT=stdout LD_PRELOAD=" +
                                   quoted(IO_FAULT_LIBRARY) +
                                   " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" exec " + quoted(kAppgen) +
                                   " --plain >/dev/null"},
                              dir.write("answers.txt", empty_application()));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appgen: write error: Input/output error; APP.TXT was written all the same\n");
  EXPECT_EQ(dir.file("APP.TXT").value_or("").size(), 393u);
  // The --help text too, which stdio holds until the close.
  e2e::RunResult help = e2e::run({"sh", "-c",
                                  "CLOSE_FAULT=stdout LD_PRELOAD=" + quoted(IO_FAULT_LIBRARY) +
                                      " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" exec " +
                                      quoted(kAppgen) + " --help >/dev/null"});
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.err, "appgen: cannot write the output: Input/output error\n");
}

TEST(PlainEnds, CtrlCOnTheTerminalEndsTheRunWithoutWritingAsTheScreensDo) {
  // The interrupt key, and the quit key likewise.
  for (const char* key : {"\x03", "\x1c"}) {
    const int sig = key[0] == '\x03' ? SIGINT : SIGQUIT;
    SCOPED_TRACE(sigabbrev_np(sig));
    WorkDir dir;
    PtyRun r = run_in_pty(dir, {kAppgen, "--plain"}, {"Night Owl", "Ann"}, {key});
    EXPECT_EQ(r.status, 128 + sig) << r.out;
    EXPECT_TRUE(r.signaled);
    EXPECT_NE(r.out.find("appgen: interrupted; APP.TXT was not written"), std::string::npos) << r.out;
    EXPECT_FALSE(dir.file("APP.TXT").has_value());
  }
}

TEST(PlainEnds, AHangUpEndsTheRunWithoutWriting) {
  WorkDir dir;
  PtyRun r = run_in_pty(dir, {kAppgen, "--plain"}, {"Night Owl"}, {"", true});
  EXPECT_EQ(r.status, 128 + SIGHUP) << r.out;
  EXPECT_TRUE(r.signaled);
  EXPECT_FALSE(dir.file("APP.TXT").has_value());
}

TEST(PlainEnds, AnEndingSignalEndsTheRunAsTheScreensEndWithoutWriting) {
  for (int sig : {SIGTERM, SIGUSR1}) {
    WorkDir dir;
    std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[0]);
    lines.pop_back();  // at the review question
    PtyRun r = run_in_pty(dir, {kAppgen, "--plain"}, lines, {"", false, sig});
    EXPECT_EQ(r.status, 128 + sig) << r.out;
    EXPECT_TRUE(r.signaled);
    EXPECT_EQ(r.out.find("interrupted"), std::string::npos) << r.out;
    EXPECT_FALSE(dir.file("APP.TXT").has_value());
  }
}

// The signals that neither end nor stop the program for good, each sent
// while the plain face waits for a line: the resize of a window, a child's
// end, and a stop with the continue after it (Ctrl-Z, then fg).
struct HarmlessSignal {
  const char* name;
  std::vector<int> signals;  // SIGTSTP: the next is sent once it has stopped
};

const HarmlessSignal kHarmlessSignals[] = {
    {"Resize", {SIGWINCH}}, {"ChildEnded", {SIGCHLD}}, {"StopAndContinue", {SIGTSTP, SIGCONT}}};

void send_harmless(const HarmlessSignal& h, pid_t pid) {
  for (int sig : h.signals) {
    ASSERT_EQ(kill(pid, sig), 0);
    if (sig != SIGTSTP) continue;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (e2e::process_state(pid) != 'T' && Clock::now() < deadline) poll(nullptr, 0, 10);
    ASSERT_EQ(e2e::process_state(pid), 'T') << "it did not stop";
  }
}

TEST(PlainSignals, ThatDoNotEndTheProgramLeaveTheWaitOnAPipeToGoOn) {
  const std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[1]);
  for (const HarmlessSignal& h : kHarmlessSignals) {
    SCOPED_TRACE(h.name);
    WorkDir dir;
    PtyRun r = run_on_pipes(dir, lines, {5, [&](pid_t pid) { send_harmless(h, pid); }});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(r.signaled);
    EXPECT_EQ(r.out.find("end of input"), std::string::npos) << r.out;
    EXPECT_EQ(dir.file("APP.TXT"), expected_record(answer_sets::table()[1]));
  }
}

// The interrupt and quit signals and the ending ones keep their meaning
// while it waits on a pipe: the run ends by the signal, nothing written.
TEST(PlainSignals, ThatEndTheProgramEndItOnAPipeToo) {
  std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[0]);
  lines.pop_back();  // at the review question
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    WorkDir dir;
    PtyRun r = run_on_pipes(dir, lines, {}, {"", false, sig});
    EXPECT_EQ(r.status, 128 + sig) << r.out;
    EXPECT_TRUE(r.signaled);
    EXPECT_EQ(r.out.find("interrupted") != std::string::npos, sig == SIGINT || sig == SIGQUIT) << r.out;
    EXPECT_FALSE(dir.file("APP.TXT").has_value());
  }
}

// On a terminal, in a pane where appgen is a job in the foreground, as a
// shell runs it.
TEST(PlainSignals, ThatDoNotEndTheProgramLeaveTheWaitOnATerminalToGoOn) {
  const std::vector<std::string> lines = answer_sets::plain_lines(answer_sets::table()[1]);
  for (const HarmlessSignal& h : kHarmlessSignals) {
    SCOPED_TRACE(h.name);
    TmuxTerminal t({kAppgen, "--plain"}, {.term = "dumb", .env = {"LC_ALL=C.UTF-8"}});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i == 5) {
        ASSERT_TRUE(t.wait_for_text("State (at most 2):")) << t.last_screen();
        if (h.signals[0] == SIGWINCH) t.resize(100, 30);  // the window itself, and the signal below
        send_harmless(h, t.pid());
      }
      t.text(lines[i]);
      t.keys({"Enter"});
    }
    EXPECT_EQ(t.wait_exit(std::chrono::seconds(30)), 0) << t.last_screen();
    EXPECT_EQ(t.read_file("APP.TXT"), expected_record(answer_sets::table()[1]));
  }
}

// A read error is told as one, with the system's reason: never taken for
// the end of the answers.
TEST(PlainEnds, AReadErrorIsToldWithItsReason) {
  WorkDir dir;
  e2e::RunResult r = e2e::run({"sh", "-c", "cd " + quoted(dir.path()) + " && exec " + quoted(kAppgen) + " --plain"},
                              dir.path());  // a directory for standard input: EISDIR
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appgen: read error: Is a directory; APP.TXT was not written\n");
  EXPECT_FALSE(dir.file("APP.TXT").has_value());
}

TEST(PlainEnds, WithoutPlainADumbTerminalOrAFileIsToldOfPlain) {
  WorkDir dir;
  PtyRun dumb = run_in_pty(dir, {kAppgen}, {});
  EXPECT_EQ(dumb.status, 2) << dumb.out;
  EXPECT_NE(dumb.out.find("'appgen --plain' asks the same questions as plain lines of text"), std::string::npos)
      << dumb.out;
  e2e::RunResult piped = e2e::run({kAppgen}, dir.write("answers.txt", empty_application()));
  EXPECT_EQ(piped.status, 2);
  EXPECT_NE(piped.err.find("not a terminal\nappgen: 'appgen --plain'"), std::string::npos) << piped.err;
}

}  // namespace
