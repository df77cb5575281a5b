// A failed write of a text file on a full disk, /dev/full.
#include <gtest/gtest.h>

#include <string>

#include "platform/textfile.h"

namespace {

TEST(TextFileOnAFullDisk, AFailedWriteIsReported) {
  // A full disk shows when the buffered bytes are flushed at the latest.
  dos::Stream* s = dos::fopen("/dev/full", "wt+");
  ASSERT_NE(s, nullptr);
  std::string big(100000, 'x');
  std::size_t written = dos::fwrite(big.data(), big.size(), 1, s);
  int closed = dos::fclose(s);
  EXPECT_TRUE(written == 0 || closed != 0);

  s = dos::fopen("/dev/full", "wt+");
  ASSERT_NE(s, nullptr);
  dos::fwrite("x", 1, 1, s);
  EXPECT_NE(dos::fclose(s), 0);
}

}  // namespace
