/*
 * Drives a program in a detached tmux session and reports what a user would see. Two channels feed
 * it: tmux commands, each a short-lived client process run by spawn, send keys and read the pane;
 * files in the run's own directory carry the pid, exit status and terminal modes that the launcher
 * records. The constructor makes the directory before the server starts, and the destructor ends
 * program, server and directory in that order. Waiting is done by polling, either the screen or
 * the status file.
 */
#include "tests/e2e/tmux_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/files.h"

extern char** environ;

namespace e2e {

namespace {

// How often a wait looks at the screen again.
constexpr auto kPollEvery = std::chrono::milliseconds(20);

// Reads both pipes to their end without letting either fill up.
void collect(int out_fd, int err_fd, std::string& out, std::string& err) {
  // poll skips an entry whose fd is negative and leaves its revents at 0, so setting fd to -1
  // retires a finished pipe while the other is still read. A blocking read of one pipe at a time
  // could deadlock with a child stuck writing to the full other one.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out : err).append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// The environment for tmux itself: a UTF-8 locale, no outer tmux, and the
// servers' sockets in the build tree rather than the shared temporary directory.
std::vector<std::string> tmux_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string v = *e;
    // The bare prefix "TMUX" also drops TMUX_PANE and TMUX_TMPDIR, and "LC_" drops an inherited
    // LC_ALL, so the values pushed below appear once and cannot be shadowed by an earlier
    // duplicate.
    if (v.rfind("TMUX", 0) == 0 || v.rfind("LC_", 0) == 0 || v.rfind("LANG=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=C.UTF-8");
  std::filesystem::create_directories(E2E_TMUX_TMPDIR);
  env.push_back("TMUX_TMPDIR=" E2E_TMUX_TMPDIR);
  return env;
}

// Runs a command to its end and blocks until then, without a deadline. A null `env` passes on the
// test's own environment. A command that cannot be started leaves status at -1, which no exit
// status can equal.
RunResult spawn(const std::vector<std::string>& argv, const std::vector<std::string>* env,
                const std::string& input_path) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // File actions run in the order they were added, so these closes come after the dup2 calls. A
  // spare write end left open in a long-lived descendant, such as a tmux server, would keep
  // collect from reaching end of file.
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

  std::vector<char*> args;
  // These pointers refer to the strings of `argv`, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  if (env != nullptr) {
    for (const std::string& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(),
                        env != nullptr ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write ends must go before collect, or the pipes would still have a writer and
  // never report their end.
  close(out[1]);
  close(err[1]);
  RunResult r;
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    r.err = "cannot start " + argv[0];
    return r;
  }
  // Read first, reap second: a child with more output than a pipe holds blocks in write and would
  // never exit for waitpid.
  collect(out[0], err[0], r.out, r.err);
  int status = 0;
  waitpid(pid, &status, 0);
  // As a shell reports it: exit 3 gives 3, death by SIGKILL (9) gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// The process id separates test processes running side by side, the counter the terminals within
// one: process 4242 gets appgen-e2e-4242-0, then appgen-e2e-4242-1.
std::string unique_socket() {
  static std::atomic<int> counter{0};
  return "appgen-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

// The command name stands in parentheses and may itself hold spaces or parentheses, so the search
// is for the last one: in "7 (a) b) S 1" it is at index 7, and the state at 9. With no such
// process the line is empty and the result is '?'.
char process_state(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

RunResult run(const std::vector<std::string>& argv, const std::string& input_path) {
  return spawn(argv, nullptr, input_path);
}

TmuxTerminal::TmuxTerminal(const std::vector<std::string>& argv, TerminalSetup setup)
    : socket_(unique_socket()) {
  std::filesystem::create_directories(E2E_WORK_ROOT);
  // mkdtemp overwrites the six X's in place, so the string must be writable.
  std::string tmpl = E2E_WORK_ROOT "/run-XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
  dir_ = tmpl;
  std::ofstream conf(dir_ + "/tmux.conf");
  conf << "set -g default-terminal " << setup.term << "\n"
       << "set -g status off\n"

       << "set -g history-limit 0\n";
  // Closing flushes the file, which tmux reads as soon as it starts below.
  conf.close();
  std::vector<std::string> args = {"-f", dir_ + "/tmux.conf", "new-session", "-d", "-s", "e2e",
                                   "-x", std::to_string(setup.cols), "-y", std::to_string(setup.rows),
                                   "-c", dir_};
  for (const std::string& e : setup.env) {
    args.push_back("-e");
    args.push_back(e);
  }
  // Ends tmux's own options, so that the launcher's -n and -N are not taken for tmux's. The
  // launcher's options precede the directory, and the program's arguments follow it.
  args.push_back("--");
  args.push_back(E2E_LAUNCHER);
  if (!setup.pass_on_hangup) args.push_back("-n");
  if (setup.nonblocking) args.push_back("-N");
  args.push_back(dir_);
  args.insert(args.end(), argv.begin(), argv.end());
  RunResult r = tmux(args);
  if (r.status != 0) throw std::runtime_error("tmux new-session failed: " + r.err);
}

TmuxTerminal::~TmuxTerminal() {
  end_program();
  tmux({"kill-server"});
  // The error_code overloads report failure without throwing, as a destructor must not throw.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  // tmux leaves its socket behind.
  std::filesystem::remove(socket_path(), ec);
}

// A program still running when the test ends (as a failed test may leave it:
// waiting for a key, stopped, or ignoring the hang-up that the server's end
// sends) is killed with its process group, by the process id the launcher
// recorded. Until the status is written the launcher has not reaped it, so
// the id is still the program's.
void TmuxTerminal::end_program() {
  if (read_file("status")) return;
  std::optional<std::string> pid = read_file("pid");
  if (!pid) return;
  // atoi gives 0 for text without a number, and kill with 0 would strike the test's own process
  // group.
  if (pid_t p = std::atoi(pid->c_str()); p > 0) {
    ::kill(-p, SIGKILL);
    // The launcher then writes the status into the folder: wait for it, so
    // that it does not write there while the folder is being removed.
    wait_exit();
  }
}

// Rebuilds the path tmux derives from TMUX_TMPDIR, the user id and the -L name; it has to agree
// with tmux_environment and tmux().
std::string TmuxTerminal::socket_path() const {
  return std::string(E2E_TMUX_TMPDIR "/tmux-") + std::to_string(getuid()) + "/" + socket_;
}

RunResult TmuxTerminal::tmux(std::vector<std::string> args) {
  args.insert(args.begin(), {"tmux", "-L", socket_});
  std::vector<std::string> env = tmux_environment();
  return spawn(args, &env, "/dev/null");
}

void TmuxTerminal::keys(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e"};
  args.insert(args.end(), names.begin(), names.end());
  tmux(args);
}

// With -l the words are not looked up as key names: "Enter" arrives as five letters.
void TmuxTerminal::text(const std::string& literal) { tmux({"send-keys", "-t", "e2e", "-l", literal}); }

std::string TmuxTerminal::screen() {
  last_screen_ = tmux({"capture-pane", "-p", "-t", "e2e"}).out;
  return last_screen_;
}

// The newline that ends the last row adds no empty one: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> TmuxTerminal::rows() {
  std::vector<std::string> out;
  std::istringstream in(screen());
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

int TmuxTerminal::cursor_row() {
  return std::atoi(tmux({"display-message", "-p", "-t", "e2e", "#{cursor_y}"}).out.c_str());
}

// The screen is checked before the clock, so even a zero deadline gets one look. The deadline is
// not applied inside a tmux command, which can hold the loop longer.
bool TmuxTerminal::wait_for(const std::function<bool(const std::string&)>& ready,
                            std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (ready(screen())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollEvery);
  }
}

// Rows are joined by '\n', so a needle that the pane wraps onto a second row is not found.
bool TmuxTerminal::wait_for_text(const std::string& needle, std::chrono::milliseconds deadline) {
  return wait_for([&](const std::string& s) { return s.find(needle) != std::string::npos; },
                  deadline);
}

std::optional<int> TmuxTerminal::wait_exit(std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (std::optional<std::string> s = read_file("status")) return std::atoi(s->c_str());
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPollEvery);
  }
}

// Reads only after the status file exists, so the launcher has to write `name` before it. An
// absent file gives nullopt, as does a program still running.
std::optional<int> TmuxTerminal::number_after(const std::string& name) {
  if (!wait_exit()) return std::nullopt;
  std::optional<std::string> s = read_file(name);
  return s ? std::optional<int>(std::atoi(s->c_str())) : std::nullopt;
}

std::optional<int> TmuxTerminal::wait_status(std::chrono::milliseconds deadline) {
  // The caller's deadline is spent here; the second wait in number_after then returns at its first
  // look.
  if (!wait_exit(deadline)) return std::nullopt;
  return number_after("wait-status");
}

std::optional<int> TmuxTerminal::flags_after() { return number_after("flags-after"); }

std::optional<int> TmuxTerminal::typeahead_after() { return number_after("typeahead-after"); }

int TmuxTerminal::server_pid() { return std::atoi(tmux({"display-message", "-p", "#{pid}"}).out.c_str()); }

// Polls, because the constructor can return before the launcher has recorded the id. It throws
// instead of returning 0, since callers hand the result to kill.
int TmuxTerminal::pid() {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (std::optional<std::string> s = read_file("pid")) return std::atoi(s->c_str());
    if (std::chrono::steady_clock::now() >= end) throw std::runtime_error("the program did not start");
    std::this_thread::sleep_for(kPollEvery);
  }
}

void TmuxTerminal::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxTerminal::pane_tty() {
  std::string tty = tmux({"display-message", "-p", "-t", "e2e", "#{pane_tty}"}).out;
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

// stty opens the device from outside the pane, so the program's input and screen are untouched.
std::string TmuxTerminal::modes_now() { return run({"stty", "-g", "-F", pane_tty()}).out; }

// The fallback matches no stty output, so comparing it with modes_now fails when the record is
// absent.
std::string TmuxTerminal::modes_before() const { return read_file("stty-before").value_or("(none)"); }

std::optional<std::string> TmuxTerminal::read_file(const std::string& name) const {
  return files::read_if_there(dir_ + "/" + name);
}

}  // namespace e2e
