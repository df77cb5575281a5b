// Starts a program in a tmux pane the way a job-control shell does (in a
// process group of its own, in the terminal's foreground) and records its
// process id and exit status in files, which tmux itself reports unreliably.
// Before it starts, the terminal's modes as `stty -g` gives them go to
// DIR/stty-before. When it has ended, a shell's prompt "$ " follows what it
// left on the screen, and the pane stays open with the terminal as it was.
//
//   e2e_launcher [-n] [-N] DIR PROGRAM [ARGS...]   writes DIR/stty-before, DIR/pid, then
//                                                  DIR/wait-status (waitpid's), DIR/flags-after
//                                                  (the terminal's file status flags),
//                                                  DIR/typeahead-after (bytes of input left
//                                                  for the shell) and DIR/status
//
// -n keeps a hang-up to the launcher, so that the program sees only the end
// of its input. -N starts the program on a terminal left non-blocking
// (O_NONBLOCK), as a program before it may have left it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

void write_file(const std::string& path, long value) {
  std::string tmp = path + ".tmp";
  if (FILE* f = std::fopen(tmp.c_str(), "w")) {
    std::fprintf(f, "%ld\n", value);
    std::fclose(f);
    std::rename(tmp.c_str(), path.c_str());
  }
}

// `stty -g` on the terminal, its output into `path`.
void record_modes(const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
    execlp("stty", "stty", "-g", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

pid_t child = 0;

void ignore(int) {}

// On a hang-up the kernel signals only the session leader; a shell passes
// it on to its jobs, and so does the launcher.
void pass_on_hangup(int) {
  if (child > 0) kill(-child, SIGHUP);
}

}  // namespace

int main(int argc, char** argv) {
  bool pass_hangup = true;
  bool nonblocking = false;
  for (; argc > 1 && argv[1][0] == '-'; ++argv, --argc) {
    if (std::string(argv[1]) == "-n") pass_hangup = false;
    if (std::string(argv[1]) == "-N") nonblocking = true;
  }
  if (argc < 3) return 127;
  std::string dir = argv[1];
  // Survive the signals meant for the program (a handler, not SIG_IGN, so
  // that the program starts with the default actions).
  for (int sig : {SIGINT, SIGTERM, SIGQUIT}) signal(sig, ignore);
  signal(SIGHUP, pass_hangup ? pass_on_hangup : ignore);
  signal(SIGTTOU, SIG_IGN);
  record_modes(dir + "/stty-before");
  if (nonblocking) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);

  child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    signal(SIGTTOU, SIG_DFL);
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    sigprocmask(SIG_SETMASK, &old, nullptr);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  setpgid(child, child);
  write_file(dir + "/pid", child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  int typeahead = 0;
  ioctl(STDIN_FILENO, FIONREAD, &typeahead);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, "$ ", 2);
  write_file(dir + "/wait-status", status);
  write_file(dir + "/flags-after", fcntl(STDIN_FILENO, F_GETFL));
  write_file(dir + "/typeahead-after", typeahead);
  write_file(dir + "/status", code);
  // Keep the pane as the program left it, for the test to look at, until
  // the terminal goes (the tmux server ends, or the pane is killed).
  char buf[256];
  for (;;) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, -1) < 0 && errno == EINTR) continue;
    if ((fd.revents & (POLLHUP | POLLERR | POLLNVAL)) || read(STDIN_FILENO, buf, sizeof buf) <= 0)
      return code;
  }
}
