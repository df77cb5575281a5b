// The terminal's key parser on random bytes: it uses every byte once the Esc
// delay has passed, gives no word 0, and decodes the same keys however the
// bytes are cut into reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "platform/vt/keyparse.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  pc::KeyParserSetup setup;
  if (in.ConsumeBool()) setup.charset = pc::Charset::latin1();
  if (in.ConsumeBool())
    setup.known = {{"\x1bOq", pc::Key::Home, 0}, {"\x1b[[Z", pc::Key::F10, 0}, {"\x7f", pc::Key::Del, 0}};
  std::vector<std::size_t> cuts;
  for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n) cuts.push_back(in.ConsumeIntegralInRange(1, 40));
  std::string bytes = in.ConsumeRemainingBytesAsString();

  std::vector<std::uint16_t> whole;
  FUZZ_CHECK(pc::parse_keys(bytes, true, setup, whole) == bytes.size());
  for (std::uint16_t w : whole) FUZZ_CHECK(w != 0);

  std::vector<std::uint16_t> pieces;
  std::string pending;
  std::size_t pos = 0;
  for (std::size_t i = 0; pos < bytes.size(); ++i) {
    std::size_t len = cuts.empty() ? 1 : cuts[i % cuts.size()];
    pending += bytes.substr(pos, len);
    pos += len;
    std::size_t used = pc::parse_keys(pending, false, setup, pieces);
    FUZZ_CHECK(used <= pending.size());
    pending.erase(0, used);
    FUZZ_CHECK(pending.size() < pc::kMaxPendingBytes);  // nothing is held back without bound
  }
  pending.erase(0, pc::parse_keys(pending, true, setup, pieces));
  FUZZ_CHECK(pending.empty());
  FUZZ_CHECK(pieces == whole);
  return 0;
}
