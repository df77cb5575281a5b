// appread where Windows has its own: a device among the files, and the
// wildcards that cmd.exe leaves to the program.
#include <string>

#include "tests/appread/appread_test.h"

namespace {

TEST_F(AppRead, ADeviceIsRefusedAndAWildcardReadsEveryFileItMatches) {
  std::string good = make({board("Node", "Hub")});
  save("app1.txt", good);
  save("app2.txt", good);
  zipup("b.zip", {{"APP.TXT", good}});
  expect_runs({
      {"NUL APP.TXT", 1, {"File: APP.TXT\n"}, {"appread: NUL: not read: a device, not a file\n"}},
      {"app?.txt b.*", 0, {"File: app1.txt\n", "File: app2.txt\n", "File: b.zip:APP.TXT\n"}, {}},
  });
}

}  // namespace
