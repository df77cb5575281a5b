// slowline: a serial line of a given speed between the terminal it runs in
// and a program, for end-to-end tests. The program gets a terminal of its
// own (a pty) that reports the line's speed, and what is typed at the outer
// terminal reaches it a character at a time, each one character time (ten
// bits) after the one before, as a modem or a serial port delivers it. The
// program's output goes back unpaced, so that a test's screens come soon.
//
//   slowline BITS_PER_SECOND PROGRAM [ARGS...]
//
// Ends as the program ended: with its exit status, or by its signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/write_all.h"
#include "tests/e2e/line_pace.h"

namespace {

speed_t speed_of(int bits_per_second) {
  switch (bits_per_second) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B0;
  }
}

// The program on the pty's other side, in a session of its own, with the
// outer terminal's modes and size and the line's speed.
pid_t start(const char* slave, const termios& modes, const winsize& size, speed_t speed, char** argv) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  int fd = open(slave, O_RDWR);
  if (fd < 0) _exit(127);
  ioctl(fd, TIOCSCTTY, 0);
  termios line = modes;
  cfsetispeed(&line, speed);
  cfsetospeed(&line, speed);
  tcsetattr(fd, TCSANOW, &line);
  ioctl(fd, TIOCSWINSZ, &size);
  for (int target = 0; target < 3; ++target) dup2(fd, target);
  if (fd > 2) close(fd);
  execvp(argv[0], argv);
  _exit(127);
}

// The outer terminal's keys, paced onto the line, and the program's output
// back, until the program has closed its terminal.
void relay(int master, int bits_per_second) {
  std::deque<char> waiting;
  // When the last character was through, and when the next one will be.
  auto previous = e2e::LineClock::now() - e2e::character_time(bits_per_second);
  auto next = previous;
  bool outer_open = true;
  char buf[4096];
  for (;;) {
    auto now = e2e::LineClock::now();
    if (!waiting.empty() && now >= next) {
      if (!pc::write_all(master, &waiting.front(), 1)) return;
      waiting.pop_front();
      previous = next;
      next = previous + e2e::character_time(bits_per_second);
      continue;
    }
    timespec wait{};
    timespec* timeout = nullptr;
    if (!waiting.empty()) {
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count();
      wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
      wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
      timeout = &wait;
    }
    pollfd fds[2] = {{master, POLLIN, 0}, {outer_open ? STDIN_FILENO : -1, POLLIN, 0}};
    if (ppoll(fds, 2, timeout, nullptr) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return;  // EIO: the program's side is closed
      pc::write_all(STDOUT_FILENO, buf, static_cast<std::size_t>(n));
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) {
        outer_open = false;
        continue;
      }
      auto typed = e2e::LineClock::now();
      if (waiting.empty()) next = e2e::through_at(typed, previous, bits_per_second);
      waiting.insert(waiting.end(), buf, buf + n);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 127;
  int bits_per_second = std::atoi(argv[1]);
  speed_t speed = speed_of(bits_per_second);
  if (speed == B0) return 127;
  termios outer{};
  winsize size{};
  if (tcgetattr(STDIN_FILENO, &outer) != 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0) return 127;
  // Close-on-exec: a program that held its own line's other end would never
  // see the line hang up, and would outlive the test that started it.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 127;
  const char* slave = ptsname(master);
  if (slave == nullptr) return 127;
  pid_t child = start(slave, outer, size, speed, argv + 2);
  if (child < 0) return 127;
  // Every byte typed goes down the line as it is, Ctrl-C and Ctrl-Z too:
  // the program's own terminal turns them into its signals.
  termios raw = outer;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  relay(master, bits_per_second);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &outer);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  rlimit none{};
  setrlimit(RLIMIT_CORE, &none);
  signal(WTERMSIG(status), SIG_DFL);
  raise(WTERMSIG(status));
  return 128 + WTERMSIG(status);
}
