// The cost of one key in the field editors on the headless host, the screen
// drawing included: each iteration scripts the keys of one field, then times
// the editor taking them. Reports ns_per_key; the time is that of one field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "input/input.h"
#include "platform/headless/headless_host.h"
#include "platform/keytable.h"
#include "platform/pc.h"
#include "screen/screen.h"

namespace {

using Keys = std::vector<std::uint16_t>;
using Clock = std::chrono::steady_clock;

Keys typed(const std::string& text) {
  Keys keys;
  for (char ch : text) keys.push_back(bios::for_char(static_cast<std::uint8_t>(ch)));
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Keys repeated(std::uint16_t key, int times) { return Keys(static_cast<std::size_t>(times), key); }

const std::string kLine = "The Night Owl BBS, 24 hours at 14400 baud, FidoNet and QuillMesh 1:234/5";

// Times field(), which takes every key of keys, once an iteration.
template <typename Field>
void run_field(benchmark::State& state, const Keys& keys, Field field) {
  pc::HeadlessHost host;
  pc::reset(&host);
  double total_ns = 0;
  for (auto _ : state) {
    for (std::uint16_t key : keys) host.press(key);
    curlocat(5, 0);
    const auto start = Clock::now();
    field();
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    state.SetIterationTime(spent.count() * 1e-9);
    total_ns += spent.count();
  }
  if (host.keys_left() != 0) state.SkipWithError("the field did not take every key");
  state.counters["ns_per_key"] = benchmark::Counter(total_ns / static_cast<double>(keys.size()),
                                                    benchmark::Counter::kAvgIterations);
}

// The application's settings: Enter ends, short tone, Backspace erases, a
// full field stays open.
void getcstr_field() {
  static char buffer[80];
  benchmark::DoNotOptimize(getcstr(79, 1, 0, 1, 0, buffer, 1));
  benchmark::ClobberMemory();
}

// Free text, the field emptied at the start.
void getline_field() {
  static char buffer[80];
  benchmark::DoNotOptimize(getline(79, buffer, 1, 1, 0, 0, 0, 0, nullptr));
  benchmark::ClobberMemory();
}

void BM_getcstr_typing(benchmark::State& state) {
  run_field(state, typed(kLine) + typed("\r"), getcstr_field);
}

void BM_getcstr_erasing(benchmark::State& state) {
  run_field(state, typed(kLine) + repeated(bios::kBackspace, 40) + typed("\r"), getcstr_field);
}

void BM_getline_typing(benchmark::State& state) {
  run_field(state, typed(kLine) + typed("\r"), getline_field);
}

// Moving, inserting, deleting and erasing inside a long text: the keys that
// redraw the rest of the text.
void BM_getline_editing(benchmark::State& state) {
  const Keys edits = repeated(bios::kHome, 1) + repeated(bios::kRight, 10) + repeated(bios::kIns, 3) +
                     typed("abc") + repeated(bios::kDel, 3) + repeated(bios::kCtrlRight, 4) +
                     repeated(bios::kBackspace, 2) + repeated(bios::kCtrlLeft, 2) +
                     repeated(bios::kEnd, 1) + repeated(bios::kLeft, 5);
  run_field(state, typed(kLine) + edits + edits + typed("\r"), getline_field);
}

BENCHMARK(BM_getcstr_typing)->UseManualTime();
BENCHMARK(BM_getcstr_erasing)->UseManualTime();
BENCHMARK(BM_getline_typing)->UseManualTime();
BENCHMARK(BM_getline_editing)->UseManualTime();

}  // namespace
