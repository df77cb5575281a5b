// appgen started on a pseudo-terminal: the time from the start to the first
// complete screen (the welcome screen down to its "press any key to
// continue..."), the peak resident memory of the process then, and the time
// from hanging up the terminal to the end of the process.
//
// Counters: first_screen_ms; hangup_exit_ms (goal under 100) and
// hangup_status (129); peak_rss_kib (goal: within 10% of the bare static
// curses program that tools/bench runs beside it, about 1.6 MiB with the
// default static link), mostly pages of the program file; private_kib, the
// process's own (anonymous) memory; pss_kib, its proportional share with the
// shared pages divided.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A "Name:  123 kB" line of a /proc file of the process.
long proc_kib(pid_t pid, const char* file, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

void BM_StartToFirstScreen(benchmark::State& state) {
  double total_ms = 0;
  long rss = 0, anon = 0, pss = 0;
  double hangup_ms = 0;
  int hangup_status = 0;
  for (auto _ : state) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(APPGEN_PATH, "appgen", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string out;
    char buf[4096];
    while (out.find("continue...") == std::string::npos) {
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 5000) <= 0) break;
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    rss = std::max(rss, proc_kib(pid, "status", "VmHWM"));
    anon = std::max(anon, proc_kib(pid, "status", "RssAnon"));
    pss = std::max(pss, proc_kib(pid, "smaps_rollup", "Pss"));
    // Hang up: close the terminal's master side, as a closed ssh session does.
    auto t1 = std::chrono::steady_clock::now();
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    hangup_ms = std::max(
        hangup_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
    hangup_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  state.counters["first_screen_ms"] = total_ms / static_cast<double>(state.iterations());
  state.counters["peak_rss_kib"] = static_cast<double>(rss);
  state.counters["private_kib"] = static_cast<double>(anon);
  state.counters["pss_kib"] = static_cast<double>(pss);
  state.counters["hangup_exit_ms"] = hangup_ms;
  state.counters["hangup_status"] = hangup_status;
}
BENCHMARK(BM_StartToFirstScreen)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
