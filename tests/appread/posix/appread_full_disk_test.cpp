// appread's output on a full disk, /dev/full.
#include <cstdlib>
#include <string>

#include "tests/appread/uploads.h"
#include "tests/support/exit_status.h"

namespace {

class AppReadOnAFullDisk : public Uploads {};

TEST_F(AppReadOnAFullDisk, OutputThatCannotBeWrittenIsAFailure) {
  make({board("Node", "Hub")});
  // Each write to /dev/full fails as on a full disk, so the error stream goes to a file where the
  // message can be read back.
  std::string command = std::string(APPREAD_BINARY) + " APP.TXT >/dev/full 2>err.txt";
  EXPECT_EQ(exit_status(std::system(command.c_str())), 1);
  EXPECT_EQ(contents("err.txt"), "appread: cannot write the output: No space left on device\n");
}

}  // namespace
