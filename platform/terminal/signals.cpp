#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/terminal/wait_write.h"
#include "platform/vt/keep_screen.h"

namespace pc::termsig {

namespace {

// Signals whose default action ends the process and that come from outside
// (a user, a limit, a timer): the host ends the program through its way out.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGTERM, SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGIO,   SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int kNoteSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// The program's own faults: the process cannot go on past the handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The ending signals with the real-time ones, which end the process too.
std::vector<int> ending_signals() {
  std::vector<int> out(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) out.push_back(sig);
  return out;
}

int pipe_fds[2] = {-1, -1};
struct sigaction previous[NSIG];
std::vector<int> caught;  // every signal whose handler install() set
bool installed = false;

volatile std::sig_atomic_t exit_signal = 0;
volatile std::sig_atomic_t stop_seen = 0;
volatile std::sig_atomic_t cont_seen = 0;
volatile std::sig_atomic_t resize_seen = 0;
volatile std::sig_atomic_t any_seen = 0;  // so that take() costs nothing when nothing came

// For the crash path: fixed storage, read by the handler as it stands.
char reset_buffer[256];
std::size_t reset_length = 0;
termios saved_modes{};
const Video* last_screen = nullptr;
const Charset* last_charset = nullptr;
int out_fd = STDOUT_FILENO;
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
    case SIGCONT:
      // A stop not yet seen to is over before it began.
      cont_seen = 1;
      stop_seen = 0;
      break;
    case SIGWINCH: resize_seen = 1; break;
    default:
      if (exit_signal == 0) exit_signal = sig;
      break;
  }
  any_seen = 1;
  wake();
}

void crash(int sig) {
  if (armed.exchange(false)) {
    bool sent = write_waiting(out_fd, reset_buffer, reset_length, -1, kRestoreStallMs) == Written::All;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    if (last_screen != nullptr && last_charset != nullptr && sent)
      keep_screen(*last_screen, *last_charset, out_fd, write_restoring);
    write_waiting(STDERR_FILENO, held, held_length.load(), -1, sent ? kRestoreStallMs : 0);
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
  if (sigaction(sig, &sa, &previous[sig]) != 0) return;
  caught.push_back(sig);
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
  caught.clear();
  for (int sig : ending_signals()) set_handler(sig, note, 0);
  for (int sig : kNoteSignals) set_handler(sig, note, SA_RESTART);
  for (int sig : kCrashSignals) set_handler(sig, crash, SA_NODEFER);
  installed = true;
  return true;
}

void uninstall() {
  if (!installed) return;
  for (int sig : caught) sigaction(sig, &previous[sig], nullptr);
  caught.clear();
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

void arm(const Restore& restore) {
  reset_length = std::min(restore.reset_bytes.size(), sizeof reset_buffer);
  std::memcpy(reset_buffer, restore.reset_bytes.data(), reset_length);
  if (restore.modes != nullptr) saved_modes = *restore.modes;
  last_screen = restore.last_screen;
  last_charset = restore.charset;
  out_fd = restore.out_fd;
  armed = true;
}

void disarm() { armed = false; }

void hold_error(std::string_view text) {
  if (text.empty()) return;
  std::size_t len = held_length.load();
  std::size_t n = std::min(text.size(), sizeof held - len);
  std::memcpy(held + len, text.data(), n);
  len += n;
  if (held[len - 1] != '\n') {
    if (len == sizeof held) --len;  // a cut message still ends its line
    held[len++] = '\n';
  }
  held_length = len;
}

void write_held_error(int stall_ms) {
  write_waiting(STDERR_FILENO, held, held_length.exchange(0), -1, stall_ms);
}

void stop_now() {
  // A SIGCONT since take() came while the terminal was being restored: the
  // stop it ends is over, and stopping now would wait for another.
  if (cont_seen == 0) {
    struct sigaction dfl {}, mine{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &mine);
    raise(SIGTSTP);  // stops here until SIGCONT
    sigaction(SIGTSTP, &mine, nullptr);
  }
  cont_seen = 0;  // the continue that ended the stop, which the caller sees to
}

}  // namespace pc::termsig
