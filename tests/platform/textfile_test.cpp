#include <string>

#include "tests/platform/textfile_test.h"

namespace {

using namespace textfile_test;

TEST_F(TextFile, LineFeedsBecomeCarriageReturnLineFeedAndNothingElseChanges) {
  const std::string data("a\nb\0\r\n\xff", 7);
  EXPECT_EQ(replace(file, data), "ok");
  EXPECT_EQ(read(file), std::string("a\r\nb\0\r\r\n\xff", 9));
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

TEST_F(TextFile, AnExistingFileIsReplacedWholeOnlyWhenClosed) {
  std::ofstream(file) << std::string(1000, 'x');
  dos::Stream* s = dos::fopen(file.c_str(), "wt+");
  ASSERT_NE(s, nullptr);
  dos::fwrite("ok", 2, 1, s);
  EXPECT_EQ(read(file), std::string(1000, 'x'));
  EXPECT_EQ(dos::fclose(s), 0);
  EXPECT_EQ(read(file), "ok");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

TEST_F(TextFile, AFolderOrAMissingDirectoryGivesTheOpenError) {
  fs::create_directory(file);
  std::ofstream(fs::path(file) / "inside") << "kept";
  EXPECT_EQ(replace(file, "new"), "open: Is a directory");
  EXPECT_EQ(read(fs::path(file) / "inside"), "kept");
  EXPECT_EQ(replace((dir / "missing" / "f").string(), "new"), "open: No such file or directory");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

}  // namespace
