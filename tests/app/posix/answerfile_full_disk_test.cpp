// The answer file on a full disk: APP.TXT a symbolic link to /dev/full.
#include <filesystem>

#include "tests/support/app_test.h"

namespace {

namespace fs = std::filesystem;

class AnswerFileOnAFullDisk : public AppTest {};

TEST_F(AnswerFileOnAFullDisk, AFailedWriteIsReportedNeverAsSuccess) {
  fs::create_symlink("/dev/full", "APP.TXT");
  host.type("qy");
  screen5();
  EXPECT_EQ(host.stderr_text, "Error writing file APP.TXT");
  EXPECT_EQ(appstatus, 1);
  for (int r = 0; r < pc::kRows; ++r)
    EXPECT_EQ(pc::row_text(r).find("press any key to exit"), std::string::npos) << r;
}

}  // namespace
