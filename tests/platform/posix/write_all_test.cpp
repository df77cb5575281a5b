/*
 * Drives pc::write_all over real pipes: a frame that must arrive byte for byte, a descriptor that
 * is not open, and a pipe whose reading end is closed.
 */
#include "platform/write_all.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

TEST(WriteAll, WritesEveryByteAndSaysWhenTheDescriptorTakesNone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string frame(3000, 'z');
  frame[0] = 'a';
  frame.back() = 'q';
  ASSERT_TRUE(pc::write_all(fds[1], frame.data(), frame.size()));
  close(fds[1]);
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  EXPECT_EQ(got, frame);
  EXPECT_FALSE(pc::write_all(-1, frame.data(), frame.size()));
  // Nobody reads any more: the write fails instead of hanging or spinning.
  int gone[2];
  ASSERT_EQ(pipe(gone), 0);
  close(gone[0]);
  // Writing to a pipe without a reader raises SIGPIPE, whose default action would end the test
  // process before write_all could return false.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(pc::write_all(gone[1], frame.data(), frame.size()));
  close(gone[1]);
  close(fds[0]);
}

}  // namespace
