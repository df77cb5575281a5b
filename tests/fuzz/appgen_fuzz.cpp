// The whole application on random key streams, in a directory of its own:
// every field of the record stays terminated within its width, the cursor
// stays on the screen, and a run that ends has written a 393-byte record or
// reported why not.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "tests/fuzz/fuzz_keys.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/appgen-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  pc::HeadlessHost host;
  fuzz::script_keys(in, host);
  loop = 0;
  appstatus = -1;
  std::memset(&info, 0, sizeof info);
  unlink("APP.TXT");
  bool ended = false;
  try {
    appmain();
    ended = true;
  } catch (const pc::OutOfKeys&) {
  }
  const char* record = reinterpret_cast<const char*>(&info);
  for (const infofield& f : infofields) FUZZ_CHECK(strnlen(record + f.offset, f.width) < f.width);
  for (int page = 0; page < pc::kPages; ++page) {
    FUZZ_CHECK(pc::video().row[page] < pc::kRows);
    FUZZ_CHECK(pc::video().col[page] < pc::kMaxCols);
  }
  if (ended) {
    struct stat st {};
    FUZZ_CHECK(appstatus == 0 || appstatus == 1);
    if (appstatus == 0) FUZZ_CHECK(stat("APP.TXT", &st) == 0 && st.st_size >= 393);
    else FUZZ_CHECK(!host.stderr_text.empty());
  }
  return 0;
}
