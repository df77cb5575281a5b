// getline on random keys with any template, template mode, exit key and
// switches: a width from below 0 to above 79, a template of any bytes (class
// letters frequent) and of any length, a starting text that fits the field,
// and the field with the cell after it in one row. At every key and at the
// end: the buffer is terminated within W + 1 bytes and its text is at most
// W long, the guard bytes around it are untouched, and the cursor is in the
// field's row, on the field or on the cell after it. At every turn of the
// editor's loop: a key was taken since the turn before, or the edit
// position moved forward, so the loop never goes round without input. When
// the editing ends without autoexit_sw, it ends on a fixed exit key or on the
// extra exit key.
#include <algorithm>
#include <cstring>
#include <string>

#include "input/input.h"
#include "input/keycodes.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/turn_watch.h"

namespace {

std::string random_template(FuzzedDataProvider& data, int length) {
  std::string tmpl;
  for (int i = 0; i < length; ++i) {
    if (data.ConsumeBool())
      tmpl += "A9XP"[data.ConsumeIntegralInRange(0, 3)];
    else
      tmpl += static_cast<char>(data.ConsumeIntegralInRange(1, 255));
  }
  return tmpl;
}

bool is_fixed_exit(int code) {
  for (int exit : {key::kEnter, key::kLineFeed, key::kTab, key::kShiftTab, key::kUp, key::kDown,
                   key::kPgUp, key::kPgDn, key::kCtrlHome, key::kCtrlEnd})
    if (code == exit) return true;
  return false;
}

[[noreturn]] void went_round_without_input() {
  FUZZ_CHECK(!"a turn of getline took no key and did not move the edit position on");
  __builtin_unreachable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int width = data.ConsumeIntegralInRange(-2, 100);
  const int tmode = data.ConsumeIntegralInRange(-3, 6);
  const std::string tmpl =
      random_template(data, data.ConsumeIntegralInRange(0, std::max(width, 0) + 3));
  int w = std::clamp(width, 0, 79);  // the field's width W
  if (tmode > 0) w = std::min(w, static_cast<int>(tmpl.size()));
  const auto startmode = data.ConsumeIntegral<char>();
  const int beep_sw = data.ConsumeIntegral<signed char>();
  const int autoexit_sw = data.ConsumeIntegral<signed char>();
  const int upper_sw = data.ConsumeIntegral<signed char>();
  const int exitkey = data.ConsumeIntegralInRange(-256, 256);
  const int row = data.ConsumeIntegralInRange(0, pc::kRows - 1);
  const int col = data.ConsumeIntegralInRange(0, pc::kMaxCols - 1 - w);

  const std::size_t limit = static_cast<std::size_t>(w) + 1;
  fuzz::GuardedBuffer buffer(limit);
  const int start_length = data.ConsumeIntegralInRange(0, w);
  for (int i = 0; i < start_length; ++i)
    buffer.data()[i] = static_cast<char>(data.ConsumeIntegralInRange(1, 255));
  buffer.data()[start_length] = '\0';

  auto check = [&] {
    FUZZ_CHECK(buffer.guards_intact());
    FUZZ_CHECK(buffer.terminated_within(limit));
    FUZZ_CHECK(std::strlen(buffer.data()) <= static_cast<std::size_t>(w));
    FUZZ_CHECK(fuzz::cursor_in_field(row, col, w));
  };

  fuzz::CheckingHost host;
  fuzz::start(host, data, row, col);
  host.check = check;
  TurnWatch watch(host, went_round_without_input);

  try {
    const int result = getline(width, buffer.data(), startmode, beep_sw, autoexit_sw, upper_sw,
                               exitkey, tmode, tmpl.c_str());
    FUZZ_CHECK(autoexit_sw != 0 || is_fixed_exit(result) || result == exitkey);
  } catch (const pc::OutOfKeys&) {
  }
  check();
  return 0;
}
