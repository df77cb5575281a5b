// getline on random key streams with random arguments in their valid
// ranges (a template of class letters and printable literals no shorter than
// the field): the text never grows past the field and stays terminated inside
// its buffer, and the cursor stays in the field's row.
#include <cstring>
#include <memory>
#include <string>

#include "input/input.h"
#include "tests/fuzz/fuzz_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int row = in.ConsumeIntegralInRange(0, 24);
  int col = in.ConsumeIntegralInRange(0, 78);
  int width = in.ConsumeIntegralInRange(1, 79 - col);
  char startmode = static_cast<char>(in.ConsumeIntegralInRange(0, 3));
  int beep_sw = in.ConsumeIntegralInRange(0, 1);
  int autoexit_sw = in.ConsumeIntegralInRange(0, 1);
  int upper_sw = in.ConsumeIntegralInRange(0, 1);
  int exitkey = in.ConsumeBool() ? 0 : -in.ConsumeIntegralInRange(1, 255);
  int tmode = in.ConsumeIntegralInRange(-1, 3);
  std::string tmpl;
  for (int i = 0; i < width; ++i) {
    if ((i == 0 && tmode == 2) || in.ConsumeIntegralInRange(0, 3) > 0)
      tmpl += "A9XP"[in.ConsumeIntegralInRange(0, 3)];
    else
      tmpl += static_cast<char>(in.ConsumeIntegralInRange(32, 126));
  }
  std::string start = in.ConsumeRandomLengthString(static_cast<std::size_t>(width));

  pc::HeadlessHost host;
  fuzz::script_keys(in, host);
  pc::video().row[0] = static_cast<std::uint8_t>(row);
  pc::video().col[0] = static_cast<std::uint8_t>(col);
  auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(width) + 1);
  std::memset(buffer.get(), 0, static_cast<std::size_t>(width) + 1);
  std::memcpy(buffer.get(), start.data(), strnlen(start.c_str(), start.size()));
  try {
    getline(width, buffer.get(), startmode, beep_sw, autoexit_sw, upper_sw, exitkey, tmode, tmpl.c_str());
  } catch (const pc::OutOfKeys&) {
  }
  FUZZ_CHECK(strnlen(buffer.get(), static_cast<std::size_t>(width) + 1) <= static_cast<std::size_t>(width));
  FUZZ_CHECK(pc::video().row[0] == row);
  FUZZ_CHECK(pc::video().col[0] >= col && pc::video().col[0] <= col + width);
  return 0;
}
