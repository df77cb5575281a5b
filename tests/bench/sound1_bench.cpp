// CPU used while tones are waited out on the real clock: the tone routine
// polls the tick word, which must sleep, not spin. Reports cpu_share, the
// process CPU time as a fraction of the tones' wall-clock length.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <ctime>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/realclock.h"
#include "screen/screen.h"

namespace {

// The real hosts' clock with nothing else to attend to: the wait for the
// next tick is their own, here a sleep with no input to wake it.
class ClockOnlyHost : public pc::RealTimeHost {
 public:
  void show(const pc::Video&) override {}
  void speaker(unsigned) override {}
  void bell() override {}
  void error_message(std::string_view) override {}

 protected:
  void attend() override {}
  void wait_for_input(int ms) override { poll(nullptr, 0, ms); }
};

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void run_tones(benchmark::State& state, void (*tone)()) {
  ClockOnlyHost host;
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
