#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("textfile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
};

TEST_F(TextFile, LineFeedsBecomeCarriageReturnLineFeedAndNothingElseChanges) {
  const std::string data("a\nb\0\r\n\xff", 7);
  dos::Stream* s = dos::fopen((dir / "f").string().c_str(), "wt+");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dos::fwrite(data.data(), data.size(), 1, s), 1u);
  EXPECT_EQ(dos::fclose(s), 0);
  EXPECT_EQ(read(dir / "f"), std::string("a\r\nb\0\r\r\n\xff", 9));
}

TEST_F(TextFile, OpeningEmptiesAnExistingFile) {
  std::ofstream(dir / "f") << std::string(1000, 'x');
  dos::Stream* s = dos::fopen((dir / "f").string().c_str(), "wt+");
  ASSERT_NE(s, nullptr);
  dos::fwrite("ok", 2, 1, s);
  EXPECT_EQ(dos::fclose(s), 0);
  EXPECT_EQ(read(dir / "f"), "ok");
}

TEST_F(TextFile, AFailedOpenIsReported) {
  EXPECT_EQ(dos::fopen((dir / "missing" / "f").string().c_str(), "wt+"), nullptr);
}

}  // namespace
