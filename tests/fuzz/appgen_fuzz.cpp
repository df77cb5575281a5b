// The whole application on random keys, from a fresh record, in a scratch
// current directory. At every key and at the end every field of the record
// is terminated within its width and the cursor of every page is on the
// screen. An APP.TXT that the run wrote is the record in text mode (every
// 0x0A as 0x0D 0x0A), so 393 bytes and one more for each 0x0A; a run that
// ends by itself has written it and reports success.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/app.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/files.h"

namespace {

void check_state() {
  const auto* record = reinterpret_cast<const char*>(&info);
  for (const infofield& f : infofields) FUZZ_CHECK(std::memchr(record + f.offset, 0, f.width) != nullptr);
  for (int page = 0; page < pc::kPages; ++page)
    FUZZ_CHECK(pc::video().row[page] < pc::kRows && pc::video().col[page] < pc::kMaxCols);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_dir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::filesystem::remove("APP.TXT");
  std::memset(&info, 0, sizeof info);
  loop = 0;
  appstatus = -1;

  FuzzedDataProvider data(bytes, size);
  fuzz::CheckingHost host;
  pc::reset(&host);
  fuzz::script_keys(data, host);
  host.check = check_state;

  bool ended = false;
  try {
    appmain();
    ended = true;
  } catch (const pc::OutOfKeys&) {
  }
  check_state();

  const std::optional<std::string> written = files::read_if_there("APP.TXT");
  if (!written) {
    FUZZ_CHECK(!ended);
    return 0;
  }
  const std::string& file = *written;
  const auto* record = reinterpret_cast<const char*>(&info);
  const auto line_feeds = static_cast<std::size_t>(std::count(record, record + sizeof info, '\n'));
  FUZZ_CHECK(file.size() == sizeof info + line_feeds);
  FUZZ_CHECK(file == fuzz::in_text_mode(record, sizeof info));
  FUZZ_CHECK(appstatus == 0);
  return 0;
}
