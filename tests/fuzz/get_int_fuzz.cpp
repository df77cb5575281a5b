// get_int on random keys with any value and switches, a width of 1 to 79 and
// the field with the cell after it in one row. At every key and at the end
// the cursor is in the field's row, on the field or on the cell after it, and
// the field shows only digits, "-" and blanks; when the editing ends, the
// value is the number the field shows, reduced to 16 bits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input/input.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int width = data.ConsumeIntegralInRange(1, 79);
  auto value = data.ConsumeIntegral<std::int16_t>();
  const int startmode = data.ConsumeIntegral<signed char>();
  const int beep_sw = data.ConsumeIntegral<signed char>();
  const int exitkey = data.ConsumeIntegralInRange(-256, 256);
  const int autoexit_sw = data.ConsumeIntegral<signed char>();
  const int row = data.ConsumeIntegralInRange(0, pc::kRows - 1);
  const int col = data.ConsumeIntegralInRange(0, pc::kMaxCols - 1 - width);

  auto field = [&] {
    return pc::row_text(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(width));
  };
  auto check = [&] {
    FUZZ_CHECK(fuzz::cursor_in_field(row, col, width));
    FUZZ_CHECK(field().find_first_not_of("0123456789- ") == std::string::npos);
  };

  fuzz::CheckingHost host;
  fuzz::start(host, data, row, col);
  host.check = check;

  try {
    get_int(width, &value, startmode, beep_sw, exitkey, autoexit_sw);
  } catch (const pc::OutOfKeys&) {
    check();
    return 0;
  }
  check();
  const long shown = std::strtol(field().c_str(), nullptr, 10);
  FUZZ_CHECK(value == static_cast<std::int16_t>(static_cast<std::uint16_t>(shown)));
  return 0;
}
