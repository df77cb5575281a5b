// get_int on random key streams with random arguments in their valid
// ranges: the cursor stays in the field's row, inside the field or on the
// cell after it, and nothing outside the value is written (AddressSanitizer
// watches its two buffers).
#include <cstdint>

#include "input/input.h"
#include "tests/fuzz/fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int row = in.ConsumeIntegralInRange(0, 24);
  int col = in.ConsumeIntegralInRange(0, 78);
  int width = in.ConsumeIntegralInRange(1, 79 - col);
  auto value = in.ConsumeIntegral<std::int16_t>();
  int startmode = in.ConsumeIntegralInRange(0, 3);
  int beep_sw = in.ConsumeIntegralInRange(0, 1);
  int exitkey = in.ConsumeBool() ? 0 : -in.ConsumeIntegralInRange(1, 255);
  int autoexit_sw = in.ConsumeIntegralInRange(0, 1);

  pc::HeadlessHost host;
  fuzz::script_keys(in, host);
  pc::video().row[0] = static_cast<std::uint8_t>(row);
  pc::video().col[0] = static_cast<std::uint8_t>(col);
  try {
    get_int(width, &value, startmode, beep_sw, exitkey, autoexit_sw);
  } catch (const pc::OutOfKeys&) {
  }
  FUZZ_CHECK(pc::video().row[0] == row);
  FUZZ_CHECK(pc::video().col[0] >= col && pc::video().col[0] <= col + width);
  return 0;
}
