// The plain face's lines on POSIX: standard input and output as they are (a
// terminal keeps its own line editing), the locale's encoding, and the
// terminal host's signal handling, so that Ctrl-C, a hang-up and the other
// ending signals end the run as they end the screens.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>

#include "platform/host.h"
#include "platform/lines.h"
#include "platform/terminal/signals.h"

namespace {

namespace termsig = pc::termsig;

class StdioLines : public pc::PlainLines {
 public:
  StdioLines() {
    // A closed standard input or output is held by /dev/null opened for
    // reading, so that no descriptor opened later takes its number: reads
    // then find the end of input, writes fail with EBADF.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
      if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
        int held = open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
          dup2(held, fd);
          close(held);
        }
      }
    }
    std::setlocale(LC_CTYPE, "");
    charset_ = pc::locale_charset();
    interactive_ = isatty(STDIN_FILENO) != 0;
    signals_ = termsig::install();
  }
  ~StdioLines() override {
    if (signals_) termsig::uninstall();
  }

  std::optional<std::string> read_line() override {
    for (;;) {
      if (std::optional<std::string> line = lines_.next(at_end_)) return line;
      if (at_end_) return std::nullopt;
      fill();
    }
  }

  bool write(std::string_view text) override {
    attend_signals();
    while (!text.empty()) {
      ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
      if (n >= 0) {
        text.remove_prefix(static_cast<std::size_t>(n));
      } else if (errno == EINTR) {
        attend_signals();
      } else if (errno == EAGAIN) {
        pollfd fd{STDOUT_FILENO, POLLOUT, 0};
        poll(&fd, 1, -1);
      } else {
        write_errno_ = errno;
        return false;
      }
    }
    return true;
  }

  std::string write_error() override { return std::strerror(write_errno_); }
  std::string read_error() override { return read_errno_ != 0 ? std::strerror(read_errno_) : ""; }
  bool interactive() override { return interactive_; }
  const pc::Charset& charset() override { return charset_; }

 private:
  // Waits for input or a signal, and reads what came.
  void fill() {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_ ? termsig::wake_fd() : -1, POLLIN, 0}};
    int n = poll(fds, 2, -1);
    int poll_error = errno;  // before the signals are attended, which make calls of their own
    attend_signals();
    if (n < 0) {
      // A signal that neither ends nor stops the program (a resize, a
      // child's end, the continue after a stop) leaves the wait to go on.
      if (poll_error != EINTR) fail(poll_error);
      return;
    }
    if (fds[0].revents == 0) return;
    char buf[4096];
    ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
    int read_error = errno;
    if (got < 0 && (read_error == EINTR || read_error == EAGAIN)) return;
    if (got <= 0) {
      // The end of input, or a read error. At a terminal either may be a
      // hang-up (the end, or EIO), whose signal then ends the run instead.
      if (got < 0 || interactive_) wait_for_signal();
      if (got < 0) fail(read_error);
      at_end_ = true;
      return;
    }
    lines_.take({buf, static_cast<std::size_t>(got)});
  }

  void fail(int error) {
    read_errno_ = error;
    at_end_ = true;
  }

  void wait_for_signal() {
    if (!signals_) return;
    pollfd fd{termsig::wake_fd(), POLLIN, 0};
    poll(&fd, 1, 20);
    attend_signals();
  }

  // An ending signal ends the run through main, as in the screens; a stop
  // signal stops the program, which takes up its line again when continued.
  void attend_signals() {
    if (!signals_) return;
    termsig::Pending p = termsig::take();
    int sig = p.exit_signal;
    if (sig != 0) throw pc::HostGone(128 + sig, sig == SIGINT || sig == SIGQUIT, sig);
    if (p.stop) termsig::stop_now();
  }

  pc::Charset charset_;
  bool interactive_ = false;
  bool signals_ = false;
  bool at_end_ = false;
  pc::LineSplitter lines_;
  int write_errno_ = 0;
  int read_errno_ = 0;  // why the input ended, where it was a read error
};

}  // namespace

std::unique_ptr<pc::PlainLines> pc::open_lines() { return std::make_unique<StdioLines>(); }
