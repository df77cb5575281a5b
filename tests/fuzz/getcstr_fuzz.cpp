// getcstr on random key streams with random arguments in their valid
// ranges: the text stays within maxlen (one more for a terminating character
// after a full field that stays open) and terminated inside its buffer, and
// the cursor stays in the field's row, inside the field or on the cell after it.
#include <cstring>
#include <memory>

#include "input/input.h"
#include "tests/fuzz/fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int row = in.ConsumeIntegralInRange(0, 24);
  int col = in.ConsumeIntegralInRange(0, 77);
  int maxlen = in.ConsumeIntegralInRange(1, 78 - col);
  int exitmask = in.ConsumeIntegralInRange(-1, 2048);
  auto termchar = in.ConsumeIntegral<signed char>();
  int beep_sw = in.ConsumeIntegralInRange(0, 1);
  int bsmode = in.ConsumeIntegralInRange(-1, 2);
  int stay_sw = in.ConsumeIntegralInRange(0, 1);

  pc::HeadlessHost host;
  fuzz::script_keys(in, host);
  pc::video().row[0] = static_cast<std::uint8_t>(row);
  pc::video().col[0] = static_cast<std::uint8_t>(col);
  // Exactly the bytes getcstr may write, so that AddressSanitizer sees a write past them.
  std::size_t longest = static_cast<std::size_t>(maxlen) + (termchar != 0 && stay_sw != 0 ? 1 : 0);
  auto buffer = std::make_unique<char[]>(longest + 1);
  std::memset(buffer.get(), 'q', longest + 1);
  try {
    getcstr(maxlen, exitmask, termchar, beep_sw, bsmode, buffer.get(), stay_sw);
  } catch (const pc::OutOfKeys&) {
  }
  FUZZ_CHECK(strnlen(buffer.get(), longest + 1) <= longest);
  FUZZ_CHECK(pc::video().row[0] == row);
  FUZZ_CHECK(pc::video().col[0] >= col && pc::video().col[0] <= col + static_cast<int>(longest));
  return 0;
}
