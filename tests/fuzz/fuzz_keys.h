// Random key streams for the fuzz targets: BIOS words drawn mostly from the
// keys the editors know, now and then any word at all, scripted into a
// headless PC.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/bios_keys.h"
#include "platform/headless_host.h"
#include "platform/pc.h"

namespace fuzz {

inline std::uint16_t random_key(FuzzedDataProvider& in) {
  static constexpr std::uint16_t kNamed[] = {
      bios::kBackspace, bios::kTab,      bios::kShiftTab, bios::kEnter,     bios::kLineFeed,
      bios::kEsc,       bios::kCtrlC,    bios::kCtrlBreak, bios::kHome,     bios::kUp,
      bios::kPgUp,      bios::kLeft,     bios::kRight,    bios::kEnd,       bios::kDown,
      bios::kPgDn,      bios::kIns,      bios::kDel,      bios::kCtrlLeft,  bios::kCtrlRight,
      bios::kCtrlEnd,   bios::kCtrlHome, bios::f(1),      bios::f(5),       bios::f(10),
  };
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return kNamed[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNamed) - 1)];
    case 1: return in.ConsumeIntegral<std::uint16_t>();
    case 2: return bios::for_char(in.ConsumeIntegralInRange<std::uint8_t>('0', '9'));
    case 3: return bios::for_char(in.ConsumeIntegralInRange<std::uint8_t>(0, 255));
    default: return bios::for_char(in.ConsumeIntegralInRange<std::uint8_t>(' ', '~'));
  }
}

// A fresh PC on `host` with the rest of the input as its key script.
inline void script_keys(FuzzedDataProvider& in, pc::HeadlessHost& host) {
  pc::reset(&host);
  while (in.remaining_bytes() > 0) host.press(random_key(in));
}

// Stops the process with a message when an invariant does not hold, so that
// libFuzzer records the input.
#define FUZZ_CHECK(cond)                                                          \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      __builtin_trap();                                                           \
    }                                                                             \
  } while (0)

}  // namespace fuzz
