// CPU used while tones are waited out on the real clock: the tone routine
// polls the tick word, which must sleep, not spin. Reports cpu_share, the
// process CPU time as a fraction of the tones' wall-clock length.
#include <benchmark/benchmark.h>

#include <ctime>
#include <deque>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/realclock.h"
#include "screen/screen.h"

namespace {

// The PC's needs for a tone, on the machine's clock; no keyboard, no screen.
class RealClockHost : public pc::Host {
 public:
  std::vector<std::uint16_t> read_keys(int) override { return {}; }
  void show(const pc::Video&) override {}
  void speaker(unsigned) override {}
  void bell() override {}
  std::uint32_t ticks() override { return seen_ = pc::realclock_ticks(); }
  void wait_next_tick() override { pc::realclock_wait_past(seen_); }
  void error_message(std::string_view) override {}

 private:
  std::uint32_t seen_ = 0;
};

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void run_tones(benchmark::State& state, void (*tone)()) {
  RealClockHost host;
  pc::reset(&host);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    tone();
    cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += seconds(CLOCK_MONOTONIC) - wall0;
  }
  state.counters["cpu_share"] = cpu / wall;
  state.counters["tone_ms"] = 1000 * wall / static_cast<double>(state.iterations());
}

void BM_beep(benchmark::State& state) { run_tones(state, beep); }
void BM_shrtbeep(benchmark::State& state) { run_tones(state, shrtbeep); }

BENCHMARK(BM_beep)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_shrtbeep)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
