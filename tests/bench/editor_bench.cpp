// The cost of one key in the two field editors on the headless host: a
// 30-character answer typed and ended with Enter, per key.
#include <benchmark/benchmark.h>

#include "input/input.h"
#include "platform/bios_keys.h"
#include "platform/headless_host.h"
#include "platform/pc.h"

namespace {

constexpr int kWidth = 30;

void script_answer(pc::HeadlessHost& host) {
  pc::reset(&host);
  host.type("abcdefghijklmnopqrstuvwxyz0123");
  host.press(bios::kEnter);
  pc::video().row[0] = 6;
  pc::video().col[0] = 15;
}

// Times `edit` over one scripted answer per iteration; items are keys.
template <typename Edit>
void per_key(benchmark::State& state, Edit edit) {
  pc::HeadlessHost host;
  char buffer[kWidth + 1];
  for (auto _ : state) {
    state.PauseTiming();
    script_answer(host);
    state.ResumeTiming();
    edit(buffer);
    benchmark::DoNotOptimize(buffer);
  }
  state.SetItemsProcessed(state.iterations() * (kWidth + 1));
}

void BM_GetcstrKey(benchmark::State& state) {
  per_key(state, [](char* buffer) { getcstr(kWidth, 1, 0, 1, 0, buffer, 1); });
}
BENCHMARK(BM_GetcstrKey);

void BM_GetlineKey(benchmark::State& state) {
  per_key(state, [](char* buffer) { getline(kWidth, buffer, 1, 1, 0, 0, 0, 0, ""); });
}
BENCHMARK(BM_GetlineKey);

}  // namespace
