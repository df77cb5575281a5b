// appread where POSIX has its own: FIFOs, names that only a POSIX shell
// passes, pipelines, a child that watches the output, a closed pipe and a
// full disk.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tests/appread/appread_test.h"
#include "tests/support/files.h"
#include "tests/support/zip_writer.h"

namespace {

TEST_F(AppRead, AFifoIsRefusedUnreadAndANameIsShownEscaped) {
  std::string good = make({board("Node", "Hub")});
  save("e\x1B[2J\xFF.txt", good);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  expect_runs({
      {"fifo APP.TXT", 1, {"File: APP.TXT\n"}, {"appread: fifo: not read: a FIFO, not a file\n"}},
      {"'e\x1B[2J\xFF.txt'", 0, {"File: e\\x1B[2J\uFFFD.txt\n"}, {}},
  });
}

// A word of the command line, a refused file's name and a ZIP entry's name
// reach the terminal escaped: no ESC sequence, C1 CSI or bidirectional
// control that the terminal would obey or that would turn the name around.
TEST_F(AppRead, WordsAndNamesFromOutsideNeverReachTheTerminalRaw) {
  std::string good = make({board("Node", "Hub")});
  zipup("up.zip", {{"evil\u202Egnp.exe/APP.TXT", good}});
  const std::string try_help = "Try 'appread --help' for more information.\n";
  expect_runs({
      {"'--\x1B]0;owned\a\xE2\x80\xAE' APP.TXT", 2, {},
       {"appread: unrecognized option '--\\x1B]0;owned\\x07\\u202E'\n" + try_help}},
      {"'--format=\xC2\x9B" "2J' APP.TXT", 2, {}, {"appread: unknown format '\\xC2\\x9B2J': text, csv or json\n" + try_help}},
      {"'-\xC3\xA9' APP.TXT", 2, {}, {"appread: invalid option -- '\u00E9'\n" + try_help}},
      {"'gone\x1B[2J\xC2\x9B" "31m\xE2\x81\xA6.txt'", 1, {},
       {"appread: gone\\x1B[2J\\xC2\\x9B31m\\u2066.txt: cannot be read: No such file or directory\n"}},
      {"up.zip", 0, {"File: up.zip:evil\\u202Egnp.exe/APP.TXT\n"}, {}},
  });
}

// Standard output whose close fails (NFS, a quota: io_fault.cpp), after
// every write went well: the output is not there, and the status says so.
TEST_F(AppRead, AStandardOutputWhoseCloseFailsIsAFailure) {
  save("APP.TXT", make({board("Node", "Hub")}));
  const std::string fault = std::string("CLOSE_FAULT=stdout LD_PRELOAD='") + IO_FAULT_LIBRARY +
                            "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
  for (const char* args : {"APP.TXT", "--help", "--version"}) {
    SCOPED_TRACE(args);
    result r = appread(args, "out.txt", fault);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("appread: cannot write the output: ") + std::strerror(EIO) + "\n");
    EXPECT_EQ(appread(args).status, 0);  // the same run, closed well
  }
}

TEST_F(AppRead, AnArchiveOnAPipeIsRefusedAndAnAnswerFileOnAPipeIsRead) {
  std::string good = make({board("Node", "Hub")});
  zipup("up.zip", {{"APP.TXT", good}});
  result file = appread("-", "out.txt", "cat APP.TXT | ");
  EXPECT_EQ(file.status, 0);
  EXPECT_NE(file.out.find("File: -\n"), std::string::npos);
  EXPECT_EQ(file.err, "");
  result zip = appread("- APP.TXT", "out.txt", "cat up.zip | ");
  EXPECT_EQ(zip.status, 1);
  EXPECT_EQ(zip.err, "appread: -: a ZIP archive is read from a file, not from a pipe or a terminal\n");
  EXPECT_NE(zip.out.find("File: APP.TXT\n"), std::string::npos);
}

// The output of the files read so far is out while the reader still waits
// for the last one, standard input: nothing is held back for the end.
TEST_F(AppRead, EachFileIsShownWithoutWaitingForTheLast) {
  std::string good = make({board("Node", "Hub")});
  std::vector<std::string> args{APPREAD_BINARY};
  for (int i = 0; i < 400; ++i) {  // some 240 kB of text
    args.push_back("f" + std::to_string(i) + ".txt");
    save(args.back(), good);
  }
  args.push_back("-");
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::string shown;
  auto read_until = [&](const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char piece[4096];
    while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{out[0], POLLIN, 0};
      if (::poll(&ready, 1, 100) != 1) continue;
      ssize_t n = ::read(out[0], piece, sizeof piece);
      if (n <= 0) break;
      shown.append(piece, static_cast<std::size_t>(n));
    }
    return shown.find(text) != std::string::npos;
  };
  EXPECT_TRUE(read_until("File: f200.txt\n")) << shown.size() << " bytes shown";
  EXPECT_EQ(shown.find("File: -\n"), std::string::npos);
  ASSERT_EQ(::write(in[1], good.data(), good.size()), static_cast<ssize_t>(good.size()));
  ::close(in[1]);
  EXPECT_TRUE(read_until("File: -\n"));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A deflated entry cut short, wherever it is cut, is refused and the run
// goes on to the next: a reader that waited for the rest of the stream
// would loop for ever, so the run has a deadline (timeout ends it with 124).
TEST_F(AppRead, ADeflateStreamCutShortIsRefusedAndTheRunEnds) {
  std::string good = make({board("Node", "Hub")});
  const std::string packed = zipwriter::deflated(good);
  std::vector<zipwriter::member> members;
  const std::size_t cuts[] = {0, 1, packed.size() / 2, packed.size() - 1};
  for (std::size_t cut : cuts) {
    members.push_back(zipwriter::entry("c" + std::to_string(cut) + "/APP.TXT", good));
    members.back().packed = packed.substr(0, cut);
  }
  members.push_back(zipwriter::entry("APP.TXT", good));
  save("cut.zip", zipwriter::archive(members));
  result r = appread("cut.zip", "out.txt", "timeout -k 5 30 ");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("File: cut.zip:APP.TXT\n"), std::string::npos) << r.out;
  for (std::size_t cut : cuts)
    EXPECT_NE(r.err.find("appread: cut.zip:c" + std::to_string(cut) + "/APP.TXT: cannot be read: its deflated data is cut short\n"),
              std::string::npos)
        << r.err;
}

TEST_F(AppRead, HelpAndVersionThatCannotBeWrittenAreAFailure) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    result r = appread(option, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "appread: cannot write the output: No space left on device\n");
  }
}

// The output a pipe whose reader has gone, as after `appread ... | head -1`:
// SIGPIPE ends the run quietly, as it ends any program that writes to a pipe;
// where SIGPIPE is ignored, the write fails and that is a failure (status 1).
TEST_F(AppRead, AClosedOutputPipeEndsTheRunBySigpipeOrWhereItIsIgnoredWithStatus1) {
  make({board("Node", "Hub")});
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE by default");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    ::close(out[0]);  // no reader: the first write meets a closed pipe
    pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
      ::dup2(out[1], STDOUT_FILENO);
      int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, STDERR_FILENO);
      ::execl(APPREAD_BINARY, APPREAD_BINARY, "APP.TXT", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      EXPECT_EQ(files::read("err.txt"), "appread: cannot write the output: Broken pipe\n");
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
      EXPECT_EQ(files::read("err.txt"), "");
    }
  }
}

TEST_F(AppRead, OutputThatCannotBeWrittenIsAFailure) {
  make({board("Node", "Hub")});
  result r = appread("APP.TXT", "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appread: cannot write the output: No space left on device\n");
}

}  // namespace
