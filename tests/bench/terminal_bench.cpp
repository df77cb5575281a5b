// The terminal host on a pseudo-terminal: bytes sent to the terminal for
// each character a field echoes, and the CPU used while the program waits
// for a key (the keystroke reader's status poll, as get_chr runs it).
//
// Counters: bytes_per_char (goal at most 1.05) and bytes_per_field_jump;
// cpu_share, process CPU time as a fraction of the 10 s wait (goal 0.00),
// and wakeups_per_s, the waiting thread's voluntary context switches (goal 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/open_host.h"
#include "platform/pc.h"
#include "screen/screen.h"

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Standard input and output on an 80 x 25 pseudo-terminal for as long as it
// lives; a thread counts what the host sends.
class PtySession {
 public:
  PtySession() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    saved_in_ = dup(0);
    saved_out_ = dup(1);
    dup2(slave_, 0);
    dup2(slave_, 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (pipe(stop_) != 0) std::abort();
    // Blocks until the host writes or the session ends, so that the reader
    // adds no CPU time of its own to what is measured.
    reader_ = std::thread([this] {
      char buf[4096];
      for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) return;
        if (fds[0].revents & POLLIN) {
          ssize_t n = read(master_, buf, sizeof buf);
          if (n <= 0) return;
          bytes_ += static_cast<std::size_t>(n);
        } else if (fds[1].revents & POLLIN) {
          return;
        }
      }
    });
  }

  ~PtySession() {
    [[maybe_unused]] ssize_t n = write(stop_[1], "x", 1);
    reader_.join();
    close(stop_[0]);
    close(stop_[1]);
    dup2(saved_in_, 0);
    dup2(saved_out_, 1);
    for (int fd : {saved_in_, saved_out_, slave_, master_}) close(fd);
  }

  // Bytes as the terminal sends them when the sysop types.
  void type(std::string_view text) {
    [[maybe_unused]] ssize_t n = write(master_, text.data(), text.size());
  }

  // The bytes sent so far, once the terminal has been quiet for a moment.
  std::size_t settled_bytes() {
    std::size_t before;
    do {
      before = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    } while (bytes_ != before);
    return before;
  }

 private:
  int master_ = -1, slave_ = -1, saved_in_ = -1, saved_out_ = -1;
  std::atomic<std::size_t> bytes_{0};
  int stop_[2] = {-1, -1};
  std::thread reader_;
};

// The terminal host on the session's terminal, a fresh PC on it; null (the
// benchmark skipped) when it cannot open.
std::unique_ptr<pc::Host> open_host(benchmark::State& state) {
  std::string why;
  std::unique_ptr<pc::Host> host = pc::open_host(why);
  if (!host) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  pc::reset(host.get());
  return host;
}

// Characters echoed into 30-character fields one below the other. The
// cursor's jump from a full field to the next one is paid apart: its bytes
// are counted on their own, and bytes_per_char is the echo alone.
void BM_BytesPerEchoedCharacter(benchmark::State& state) {
  constexpr int kField = 30;
  PtySession pty;
  std::unique_ptr<pc::Host> host = open_host(state);
  if (!host) return;
  curlocat(6, 15);
  host->show(pc::video());
  std::size_t start = pty.settled_bytes();
  std::size_t jump_bytes = 0;
  long typed = 0, jumps = 0;
  for (auto _ : state) {
    // A field's echo: the character at the cursor, the cursor one on.
    wrtch(1, 'a' + static_cast<int>(typed % 26));
    curfwd();
    host->show(pc::video());
    if (++typed % kField == 0) {
      state.PauseTiming();
      std::size_t before = pty.settled_bytes();
      curlocat(6 + static_cast<int>(++jumps % 18), 15);
      host->show(pc::video());
      jump_bytes += pty.settled_bytes() - before;
      state.ResumeTiming();
    }
  }
  std::size_t sent = pty.settled_bytes() - start;
  host.reset();
  state.counters["bytes_per_char"] =
      static_cast<double>(sent - jump_bytes) / static_cast<double>(typed);
  state.counters["bytes_per_field_jump"] =
      jumps == 0 ? 0.0 : static_cast<double>(jump_bytes) / static_cast<double>(jumps);
}
BENCHMARK(BM_BytesPerEchoedCharacter)->Iterations(3000);

// The status poll in a loop, as get_chr runs it, until a key typed after
// 10 s ends the wait.
void BM_CpuWhileWaitingForAKey(benchmark::State& state) {
  PtySession pty;
  std::unique_ptr<pc::Host> host = open_host(state);
  if (!host) return;
  host->show(pc::video());  // the first screen is drawn before the wait
  double cpu = 0, wall = 0;
  long wakeups = 0;
  for (auto _ : state) {
    std::thread typist([&pty] {
      std::this_thread::sleep_for(std::chrono::seconds(10));
      pty.type("k");
    });
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    pc::Regs r;
    do {
      r = pc::Regs{};
      r.ax = 0x0100;  // keystroke status, as checkkey asks it
      pc::interrupt(0x16, r);
    } while (r.zero);
    cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += seconds(CLOCK_MONOTONIC) - wall0;
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    wakeups += after.ru_nvcsw - before.ru_nvcsw;
    typist.join();
    pc::Regs read;  // take the key, so that the next round waits again
    pc::interrupt(0x16, read);
  }
  host.reset();
  state.counters["cpu_share"] = cpu / wall;
  state.counters["wakeups_per_s"] = static_cast<double>(wakeups) / wall;
}
BENCHMARK(BM_CpuWhileWaitingForAKey)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
