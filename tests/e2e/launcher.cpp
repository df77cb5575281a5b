// Starts a program in a tmux pane the way a job-control shell does (in a
// process group of its own, in the terminal's foreground) and records its
// process id and exit status in files, which tmux itself reports unreliably.
// The pane stays open afterwards with the terminal as the program left it.
//
//   e2e_launcher DIR PROGRAM [ARGS...]   writes DIR/pid, then DIR/status
#include <signal.h>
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

void ignore(int) {}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 127;
  std::string dir = argv[1];
  // Survive the hang-up and the signals meant for the program (a handler,
  // not SIG_IGN, so that the program starts with the default actions).
  for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) signal(sig, ignore);
  signal(SIGTTOU, SIG_IGN);

  pid_t child = fork();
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
  write_file(dir + "/status", code);
  // Keep the pane as the program left it, for the test to look at, until
  // the tmux server goes and hangs up the terminal.
  signal(SIGHUP, SIG_DFL);
  for (;;) pause();
}
