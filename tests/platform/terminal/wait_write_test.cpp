#include "platform/terminal/wait_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace {

// A pipe for a terminal: its write end, blocking or not, and a way to fill it.
struct Pipe {
  int read_end = -1, write_end = -1;
  explicit Pipe(bool nonblocking) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    read_end = fds[0];
    write_end = fds[1];
    if (nonblocking) fcntl(write_end, F_SETFL, fcntl(write_end, F_GETFL) | O_NONBLOCK);
  }
  ~Pipe() {
    if (read_end >= 0) close(read_end);
    close(write_end);
  }
  // Fills it to the last byte, as a terminal that takes no more.
  void fill() {
    int flags = fcntl(write_end, F_GETFL);
    fcntl(write_end, F_SETFL, flags | O_NONBLOCK);
    char block[4096] = {};
    while (write(write_end, block, sizeof block) > 0) {
    }
    while (write(write_end, block, 1) > 0) {
    }
    fcntl(write_end, F_SETFL, flags);
  }
  std::string read_all(std::size_t size) {
    std::string out;
    char buf[4096];
    while (out.size() < size) {
      ssize_t n = read(read_end, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
};

const std::string kFrame(200000, 'f');  // more than a pipe holds

// Left non-blocking (EAGAIN) or not, a terminal that drains slowly gets the
// whole frame: EAGAIN is a wait, never a loss.
TEST(WaitWrite, EveryByteArrivesOnATerminalThatDrainsLaterBlockingOrNot) {
  for (bool nonblocking : {false, true}) {
    Pipe p(nonblocking);
    std::string got;
    std::thread reader([&] { got = p.read_all(kFrame.size()); });
    EXPECT_EQ(pc::write_waiting(p.write_end, kFrame.data(), kFrame.size(), -1, -1), pc::Written::All);
    reader.join();
    EXPECT_TRUE(got == kFrame) << "nonblocking " << nonblocking << ": " << got.size() << " bytes";
  }
}

TEST(WaitWrite, ASignalsWakeUpEndsTheWaitForATerminalThatTakesNothing) {
  for (bool nonblocking : {false, true}) {
    Pipe p(nonblocking);
    p.fill();
    Pipe wake(true);
    ASSERT_EQ(write(wake.write_end, "", 1), 1);
    EXPECT_EQ(pc::write_waiting(p.write_end, kFrame.data(), kFrame.size(), wake.read_end, -1), pc::Written::Woken);
  }
}

TEST(WaitWrite, ATerminalThatTakesNothingIsGivenUpOnAfterTheStall) {
  for (bool nonblocking : {false, true}) {
    Pipe p(nonblocking);
    p.fill();
    EXPECT_EQ(pc::write_waiting(p.write_end, kFrame.data(), kFrame.size(), -1, 10), pc::Written::Stalled);
  }
}

TEST(WaitWrite, AGoneTerminalFails) {
  std::signal(SIGPIPE, SIG_IGN);
  Pipe p(false);
  close(p.read_end);
  p.read_end = -1;
  EXPECT_EQ(pc::write_waiting(p.write_end, kFrame.data(), kFrame.size(), -1, -1), pc::Written::Failed);
  EXPECT_EQ(pc::write_waiting(-1, kFrame.data(), kFrame.size(), -1, -1), pc::Written::Failed);
}

}  // namespace
