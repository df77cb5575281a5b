// The terminal host, the program's real host on POSIX systems: keys decoded
// from the terminal's bytes by the program's own parser, the screen drawn
// by the frame writer (curses only sets the terminal up and restores it),
// the clock from the system, and every way out restoring the terminal.
//
// It takes the terminal over in raw mode but for the terminal's signal
// characters, without echo, the keypad in application mode, the screen
// cleared.
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/open_host.h"
#include "platform/pc.h"
#include "platform/realclock.h"
#include "platform/terminal/display.h"
#include "platform/terminal/sequence_wait.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/wait_write.h"
#include "platform/vt/keyparse.h"
#include "platform/vt/known_keys.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEndOfInput = 2;

class TerminalHost : public RealTimeHost {
 public:
  bool open(std::string& why) {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
      why = "standard input and output are not a terminal";
      return false;
    }
    // Our handlers go in first, so that curses leaves these signals to us.
    if (!termsig::install()) {
      why = "cannot set up signal handling";
      return false;
    }
    if (!display_.open(termsig::wake_fd(), why)) {
      termsig::uninstall();
      return false;
    }
    std::string reset = display_.reset_bytes();
    termsig::arm({reset, &display_.shell_modes(), display_.rewrites_last_screen() ? &video() : nullptr,
                  &display_.charset(), display_.out_fd()});
    setup_.charset = display_.charset();
    setup_.known = known_keys(display_.caps());
    sequence_wait_ = sequence_wait_ms(bits_per_second(modes), std::getenv("ESCDELAY"));
    open_ = true;
    return true;
  }

  ~TerminalHost() override { shut_down(); }

  // Nothing the program sees changes before the next key: a poll of the
  // terminal without a timeout, so that waiting wakes nothing.
  std::vector<std::uint16_t> read_keys_when_quiet(int) override { return read_keys(-1); }

  void show(const Video& video) override {
    attend();
    shown_ = &video;
    // A signal that broke the frame off is seen to, and the page drawn again.
    while (!display_.show(video)) attend_signals();
  }

  void speaker(unsigned hz) override {
    attend();
    if (hz > 0) display_.ring();
  }

  void bell() override {
    attend();
    display_.ring();
  }

  void error_message(std::string_view text) override { termsig::hold_error(text); }

 private:
  // What has come, without waiting: the signals seen to, and what the
  // terminal has sent read, whenever the PC calls. So the terminal's input
  // never backs up behind a paste, and the line discipline sees the
  // interrupt key at once.
  void attend() override { wait_for_input(0); }

  // Waits up to timeout_ms (forever when negative) for the terminal or a
  // signal, then takes what came.
  void wait_for_input(int timeout_ms) override {
    attend_signals();
    if (!bytes_.empty()) {
      int esc_left = ms_until(last_byte_at_ + std::chrono::milliseconds(sequence_wait_));
      timeout_ms = timeout_ms < 0 ? esc_left : std::min(timeout_ms, esc_left);
    }
    // A flood is read a few buffers at a time, so that the program still runs.
    for (int reads = 0; reads < kReadsAtOnce; ++reads) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {termsig::wake_fd(), POLLIN, 0}};
      int n = poll(fds, 2, reads == 0 ? timeout_ms : 0);
      if (n < 0 && errno != EINTR) end_of_input();
      if (n < 0 || (fds[1].revents & POLLIN)) attend_signals();
      if (n <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) break;
      take_bytes();
    }
    if (!bytes_.empty() && Clock::now() - last_byte_at_ >= std::chrono::milliseconds(sequence_wait_))
      decode(true);
  }

  // Reads what the terminal has sent and decodes the keys that are complete.
  void take_bytes() {
    char buf[4096];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) end_of_input();
    last_byte_at_ = Clock::now();
    bytes_.append(buf, static_cast<std::size_t>(n));
    decode(false);
  }

  // The keys go into the queue, but while the terminal is too small to show
  // the page (the sysop cannot see where they would go); a full queue drops
  // them, and the tone says so once.
  void decode(bool at_end) {
    std::vector<std::uint16_t> words;
    std::size_t used = parse_keys(bytes_, at_end, setup_, words);
    bytes_.erase(0, used);
    if (!display_.fits()) return;
    for (std::uint16_t w : words) {
      if (keys.push_or_drop(w)) display_.ring();
    }
  }

  // What the signals that came ask for. After a stop or a resize the page
  // is drawn whole, however often a signal breaks the frame off (the
  // program may wait for a key and show nothing more until it comes), each
  // such signal seen to in turn.
  void attend_signals() {
    bool redraw = false;
    for (;;) {
      termsig::Pending p = termsig::take();
      if (p.exit_signal != 0) leave(p.exit_signal);
      if (p.stop) {
        display_.suspend();
        termsig::stop_now();
        p.cont = true;
      }
      if (p.cont) display_.resume();
      if (p.resize) display_.refit();
      redraw = redraw || p.cont || p.resize;
      if (!redraw || shown_ == nullptr || display_.show(*shown_)) return;
    }
  }

  // End of input or a read error: the terminal is gone. A hang-up usually
  // comes with its signal, which then gives the exit status.
  [[noreturn]] void end_of_input() {
    pollfd fd{termsig::wake_fd(), POLLIN, 0};
    poll(&fd, 1, 20);
    termsig::Pending p = termsig::take();
    if (p.exit_signal != 0) leave(p.exit_signal);
    throw HostGone(kEndOfInput);
  }

  // Out of every frame of the program up to main, which ends by the signal
  // once this host's destructor has restored the terminal.
  [[noreturn]] static void leave(int signal) {
    throw HostGone(128 + signal, signal == SIGINT || signal == SIGQUIT, signal);
  }

  // Restores the terminal with the PC's last screen kept in view, drops the
  // input still in flight so that nothing lands in the shell, and writes the
  // held standard error text below the screen. Bounded in time: a terminal
  // that takes nothing is given up on.
  void shut_down() {
    if (!open_) return;
    open_ = false;
    termsig::disarm();
    display_.close(&video());
    drain_input();
    termsig::write_held_error(display_.stalled() ? 0 : kRestoreStallMs);
    termsig::uninstall();
  }

  static void drain_input() {
    char buf[256];
    for (int rounds = 0; rounds < 5; ++rounds) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (poll(&fd, 1, 10) <= 0 || !(fd.revents & POLLIN)) break;
      if (read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    }
    tcflush(STDIN_FILENO, TCIFLUSH);
  }

  static constexpr int kReadsAtOnce = 8;

  bool open_ = false;
  Display display_;
  KeyParserSetup setup_;
  // The bytes of a sequence not yet complete wait for the next one up to
  // sequence_wait_ after the last that came (a slow line spaces them).
  int sequence_wait_ = kFastLineWaitMs;
  std::string bytes_;
  Clock::time_point last_byte_at_{};
  const Video* shown_ = nullptr;
};

}  // namespace

std::unique_ptr<Host> open_host(std::string& why) {
  auto host = std::make_unique<TerminalHost>();
  if (!host->open(why)) return nullptr;
  return host;
}

void end_by_signal(int sig) {
  std::fflush(nullptr);
  rlimit core{};
  if (getrlimit(RLIMIT_CORE, &core) == 0) {
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
  }
  std::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);  // not reached: every signal the host ends by ends a process
}

}  // namespace pc
