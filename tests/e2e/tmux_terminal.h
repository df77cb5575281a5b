// A real terminal for end-to-end tests: a program started in a pane of a
// private tmux server (one per test, so tests run side by side), keys sent
// with send-keys, the screen read with capture-pane. Waits poll the screen
// until a state shows or a deadline passes; nothing waits a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct TerminalSetup {
  std::string term = "tmux-256color";
  int cols = 80;
  int rows = 25;
  std::vector<std::string> env;  // NAME=value for the program
  bool pass_on_hangup = true;    // as a shell does; false: the program sees only end of input
  bool nonblocking = false;      // the terminal left O_NONBLOCK by a program before
};

// The output and exit status of a command run to its end.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs argv (argv[0] found on PATH) with stdin from `input_path`, collecting its output.
RunResult run(const std::vector<std::string>& argv, const std::string& input_path = "/dev/null");

// The state letter of a process in /proc: 'T' while it is stopped.
char process_state(int pid);

class TmuxTerminal {
 public:
  // Starts `argv` in a fresh pane, through the launcher (launcher.cpp); its
  // working directory is a new directory in the build tree, removed with the
  // terminal. Destroying the terminal ends the program if it still runs.
  explicit TmuxTerminal(const std::vector<std::string>& argv, TerminalSetup setup = {});
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  const std::string& dir() const { return dir_; }

  // Where the private server listens.
  std::string socket_path() const;

  // tmux key names ("Enter", "C-Left", "F5") or, literal, the text itself.
  void keys(const std::vector<std::string>& names);
  void text(const std::string& literal);

  // The pane's rows, joined with '\n' (trailing blanks trimmed by tmux).
  std::string screen();
  std::vector<std::string> rows();

  // The cursor's row in the pane, from 0.
  int cursor_row();

  // Polls the screen until `ready` holds; false (with the last screen in
  // last_screen()) when the deadline passed first.
  bool wait_for(const std::function<bool(const std::string&)>& ready,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));
  bool wait_for_text(const std::string& needle,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
  const std::string& last_screen() const { return last_screen_; }

  // The program's exit status once it has ended; nullopt if it is still
  // running at the deadline.
  std::optional<int> wait_exit(std::chrono::milliseconds deadline = std::chrono::seconds(10));

  // The status as waitpid gave it (WIFSIGNALED, WTERMSIG), once the program has ended.
  std::optional<int> wait_status(std::chrono::milliseconds deadline = std::chrono::seconds(10));

  // The terminal's file status flags (O_NONBLOCK) once the program has
  // ended, and the bytes of input it left there for the shell.
  std::optional<int> flags_after();
  std::optional<int> typeahead_after();

  // The tmux server's process: stopped, it reads nothing from the pane, as a
  // stalled link or a paused pane; no tmux command works until it goes on.
  int server_pid();

  // The process id of the program in the pane (the launcher records it).
  int pid();

  void resize(int cols, int rows);

  // A file of the working directory, whole; nullopt when it does not exist.
  std::optional<std::string> read_file(const std::string& name) const;

  // The pane's terminal device.
  std::string pane_tty();

  // The terminal's modes as `stty -g` gives them: now, and as the launcher
  // found them before the program started.
  std::string modes_now();
  std::string modes_before() const;

  // A tmux command against this terminal's server.
  RunResult tmux(std::vector<std::string> args);

 private:
  // A number the launcher wrote once the program ended.
  std::optional<int> number_after(const std::string& name);
  void end_program();

  std::string socket_;
  std::string dir_;
  std::string last_screen_;
};

}  // namespace e2e
