// getcstr on random keys with random arguments inside their valid ranges, at
// a random place on the screen. At every key and at the end: the buffer is
// terminated within the bytes it may write and holds no more than maxlen
// characters (one more, the terminating character, only at the end), the
// guard bytes around it are untouched, and the cursor is on the screen; in
// the field's row, on the field or the cell after it, when those fit in the
// row. The result is an exit key, -2 on a filled field, or termchar stored last.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "input/input.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int maxlen = data.ConsumeIntegralInRange(1, 2000);
  const int exitmask = data.ConsumeIntegral<int>();
  const auto termchar = data.ConsumeIntegral<signed char>();
  const int beep_sw = data.ConsumeIntegral<signed char>();
  const int bsmode = data.ConsumeIntegral<signed char>();
  const int stay_sw = data.ConsumeIntegral<signed char>();
  const int row = data.ConsumeIntegralInRange(0, pc::kRows - 1);
  const int col = data.ConsumeIntegralInRange(0, pc::kMaxCols - 1);

  // A terminating character may follow a full field that stays open.
  const int longest = maxlen + (termchar != 0 && stay_sw != 0 ? 1 : 0);
  const auto limit = static_cast<std::size_t>(longest) + 1;
  fuzz::GuardedBuffer buffer(limit);
  const bool fits_in_row = col + longest < pc::kMaxCols;

  auto check = [&](int most_chars) {
    FUZZ_CHECK(buffer.guards_intact());
    FUZZ_CHECK(buffer.terminated_within(limit));
    FUZZ_CHECK(std::strlen(buffer.data()) <= static_cast<std::size_t>(most_chars));
    FUZZ_CHECK(fuzz::cursor_row() < pc::kRows && fuzz::cursor_col() < pc::video().cols);
    if (fits_in_row) FUZZ_CHECK(fuzz::cursor_in_field(row, col, longest));
  };

  fuzz::CheckingHost host;
  fuzz::start(host, data, row, col);
  host.check = [&] { check(maxlen); };

  int result = 0;
  try {
    result = getcstr(maxlen, exitmask, termchar, beep_sw, bsmode, buffer.data(), stay_sw);
  } catch (const pc::OutOfKeys&) {
    check(maxlen);
    return 0;
  }

  check(result == termchar ? longest : maxlen);
  // An exit key wins over a terminating character of the same code, and
  // so may a full field that ends with -2 over a terminating character -2.
  constexpr int kExitKeys[] = {-80, -72, -77, -75, -79, -71, -15, 9, -73, -81, 13};
  const bool exit_key = std::find(std::begin(kExitKeys), std::end(kExitKeys), result) != std::end(kExitKeys);
  const std::size_t count = std::strlen(buffer.data());
  const bool filled = stay_sw == 0 && count == static_cast<std::size_t>(maxlen);
  if (exit_key || (result == -2 && filled)) return 0;
  FUZZ_CHECK(result == termchar);
  FUZZ_CHECK(count >= 1 && buffer.data()[count - 1] == static_cast<char>(termchar));
  return 0;
}
