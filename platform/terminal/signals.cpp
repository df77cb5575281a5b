#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace pc::termsig {

namespace {

constexpr int kExitSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int kNoteSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kMaxSignal = 65;

int pipe_fds[2] = {-1, -1};
struct sigaction previous[kMaxSignal];
bool installed = false;

volatile std::sig_atomic_t exit_signal = 0;
volatile std::sig_atomic_t stop_seen = 0;
volatile std::sig_atomic_t cont_seen = 0;
volatile std::sig_atomic_t resize_seen = 0;
volatile std::sig_atomic_t any_seen = 0;  // so that take() costs nothing when nothing came

// For the fatal path: fixed storage, read by the handler as it stands.
char reset_buffer[256];
std::size_t reset_length = 0;
termios saved_modes{};
std::atomic<bool> armed{false};

char held[4096];
std::atomic<std::size_t> held_length{0};

void wake() {
  int saved_errno = errno;
  char c = 0;
  [[maybe_unused]] ssize_t n = write(pipe_fds[1], &c, 1);
  errno = saved_errno;
}

void note(int sig) {
  switch (sig) {
    case SIGTSTP: stop_seen = 1; break;
    case SIGCONT: cont_seen = 1; break;
    case SIGWINCH: resize_seen = 1; break;
    default:
      if (exit_signal == 0) exit_signal = sig;
      break;
  }
  any_seen = 1;
  wake();
}

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void fatal(int sig) {
  if (armed.exchange(false)) {
    write_all(STDOUT_FILENO, reset_buffer, reset_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    write_all(STDERR_FILENO, held, held_length.load());
  }
  // Die by the action that was there before (the default, or a sanitizer's report).
  sigaction(sig, &previous[sig], nullptr);
  raise(sig);
}

// A signal that was ignored when the program started (nohup, a shell
// without job control) stays ignored.
void set_handler(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, &previous[sig]);
  if (previous[sig].sa_handler == SIG_IGN && handler == note) sigaction(sig, &previous[sig], nullptr);
}

}  // namespace

bool install() {
  if (installed) return true;
  if (pipe(pipe_fds) != 0) return false;
  for (int fd : pipe_fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  for (int sig : kExitSignals) set_handler(sig, note, 0);
  for (int sig : kNoteSignals) set_handler(sig, note, SA_RESTART);
  for (int sig : kFatalSignals) set_handler(sig, fatal, SA_NODEFER);
  installed = true;
  return true;
}

void uninstall() {
  if (!installed) return;
  for (int sig : kExitSignals) sigaction(sig, &previous[sig], nullptr);
  for (int sig : kNoteSignals) sigaction(sig, &previous[sig], nullptr);
  for (int sig : kFatalSignals) sigaction(sig, &previous[sig], nullptr);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  pipe_fds[0] = pipe_fds[1] = -1;
  installed = false;
}

int wake_fd() { return pipe_fds[0]; }

Pending take() {
  if (any_seen == 0) return {};
  any_seen = 0;
  char buf[64];
  while (read(pipe_fds[0], buf, sizeof buf) > 0) {
  }
  Pending p;
  p.exit_signal = exit_signal;
  p.stop = stop_seen != 0;
  p.cont = cont_seen != 0;
  p.resize = resize_seen != 0;
  stop_seen = 0;
  cont_seen = 0;
  resize_seen = 0;
  return p;
}

void arm(std::string_view reset_bytes, const termios& saved) {
  reset_length = std::min(reset_bytes.size(), sizeof reset_buffer);
  std::memcpy(reset_buffer, reset_bytes.data(), reset_length);
  saved_modes = saved;
  armed = true;
}

void disarm() { armed = false; }

void hold_error(std::string_view text) {
  std::size_t len = held_length.load();
  std::size_t n = std::min(text.size(), sizeof held - len);
  std::memcpy(held + len, text.data(), n);
  held_length = len + n;
}

void write_held_error() {
  write_all(STDERR_FILENO, held, held_length.exchange(0));
}

void stop_now() {
  struct sigaction dfl {}, mine{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &mine, nullptr);
}

}  // namespace pc::termsig
