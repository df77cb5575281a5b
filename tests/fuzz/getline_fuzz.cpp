// getline on random keys with random arguments inside the caller's part: a
// width of 1 to 79, a template of class letters and literals 32 to 126 no
// longer than the width (in template mode 2 starting with a class letter),
// a starting text that fits the field, and the field with the cell after it
// in one row. At every key and at the end: the buffer is terminated within
// W + 1 bytes and its text is at most W long, the guard bytes around it are
// untouched, and the cursor is in the field's row, on the field or on the
// cell after it.
#include <cstring>
#include <string>

#include "input/input.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string random_template(FuzzedDataProvider& data, int length, bool class_letter_first) {
  std::string tmpl;
  for (int i = 0; i < length; ++i) {
    if ((i == 0 && class_letter_first) || data.ConsumeBool())
      tmpl += "A9XP"[data.ConsumeIntegralInRange(0, 3)];
    else
      tmpl += static_cast<char>(data.ConsumeIntegralInRange(32, 126));
  }
  return tmpl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int width = data.ConsumeIntegralInRange(1, 79);
  const int tmode = data.ConsumeIntegralInRange(-1, 4);
  const std::string tmpl =
      random_template(data, data.ConsumeIntegralInRange(1, width), tmode == 2);
  const int w = tmode > 0 ? static_cast<int>(tmpl.size()) : width;  // the field's width W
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

  try {
    getline(width, buffer.data(), startmode, beep_sw, autoexit_sw, upper_sw, exitkey, tmode,
            tmpl.c_str());
  } catch (const pc::OutOfKeys&) {
  }
  check();
  return 0;
}
