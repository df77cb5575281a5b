// The test terminal itself: its server and its working directory live in the
// build tree and go with it, so that test runs leave nothing in the shared
// temporary directory.
#include "tests/e2e/tmux_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

bool inside(const fs::path& path, const fs::path& dir) {
  return fs::weakly_canonical(path).string().rfind(fs::weakly_canonical(dir).string() + "/", 0) == 0;
}

TEST(TmuxTerminal, KeepsItsSocketAndDirectoryInTheBuildTreeAndLeavesNothingBehind) {
  std::string socket, dir;
  {
    e2e::TmuxTerminal t({"/bin/sh", "-c", "echo ready; read line"});
    ASSERT_TRUE(t.wait_for_text("ready")) << t.last_screen();
    socket = t.socket_path();
    dir = t.dir();
    EXPECT_TRUE(fs::is_socket(socket)) << socket;
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
    for (const std::string& p : {socket, dir}) EXPECT_TRUE(inside(p, E2E_BUILD_DIR)) << p;
    // Not where tmux puts the sockets of everyone's servers by default.
    EXPECT_FALSE(inside(socket, fs::temp_directory_path() / ("tmux-" + std::to_string(::getuid()))));
  }
  EXPECT_FALSE(fs::exists(socket)) << socket;
  EXPECT_FALSE(fs::exists(dir)) << dir;
}

// A program that a test leaves running (here one that ignores the hang-up
// the server's end sends) goes with the terminal.
TEST(TmuxTerminal, EndsTheProgramItStartedWhenItIsDestroyed) {
  int pid = 0;
  {
    e2e::TmuxTerminal t({"/bin/sh", "-c", "trap '' HUP; echo ready; exec sleep 600"});
    ASSERT_TRUE(t.wait_for_text("ready")) << t.last_screen();
    pid = t.pid();
    ASSERT_NE(e2e::process_state(pid), '?');
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto gone = [pid] {
    char state = e2e::process_state(pid);
    return state == '?' || state == 'Z';  // ended; a zombie only waits for its parent
  };
  while (!gone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(gone()) << "process " << pid << " outlived its terminal";
}

}  // namespace
