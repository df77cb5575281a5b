// Replacing a text file where Windows has its own: read-only files, which
// even an administrator's program may not replace, and devices.
#include <string>

#include "tests/platform/textfile_test.h"

namespace {

using namespace textfile_test;

TEST_F(TextFile, AReadOnlyFileIsNotTouchedAndGivesTheOpenError) {
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(replace(file, "new"), "open: Permission denied");
  EXPECT_EQ(read(file), "old");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

TEST_F(TextFile, ADeviceIsNotTouchedAndGivesTheOpenError) {
  for (const char* device : {"NUL", "CON", "\\\\.\\pipe\\appgen-textfile-test"}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(replace(device, "new"), "open: Not a regular file");
  }
}

// The Windows form of a write that fails: the file made read-only while its
// new text is written. The move over it fails, and nothing else changes.
TEST_F(TextFile, AFailedReplacementLeavesTheOldFileByteForByteAndNoTemporaryFile) {
  const std::string old_text("old\r\n\0text", 10);
  std::ofstream(file, std::ios::binary) << old_text;
  dos::Stream* s = dos::fopen(file.c_str(), "wt+");
  ASSERT_NE(s, nullptr);
  std::string text(5000, 'n');
  EXPECT_EQ(dos::fwrite(text.data(), text.size(), 1, s), 1u);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(dos::fclose(s), EOF);
  EXPECT_STREQ(dos::file_error(), "Permission denied");
  EXPECT_EQ(read(file), old_text);
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

}  // namespace
