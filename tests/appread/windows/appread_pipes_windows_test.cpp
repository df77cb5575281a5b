// appread.exe started with pipes of its own, as a HUB's scripts start it:
// the Windows forms of the reader's streaming and of an output that cannot
// be written (a pipe whose reader has gone, where Linux has /dev/full).
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "tests/appread/appread_test.h"

namespace {

using namespace std::chrono_literals;

// What the program has written so far, read on a thread of its own.
class Output {
 public:
  explicit Output(HANDLE pipe) : pipe_(pipe), reader_([this] { run(); }) {}
  ~Output() {
    reader_.join();
    CloseHandle(pipe_);
  }
  // Waits up to 20 s for text to be shown; false if it was not.
  bool shows(const std::string& text) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, 20s, [&] { return ended_ || shown_.find(text) != std::string::npos; });
    return shown_.find(text) != std::string::npos;
  }
  std::string shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  void run() {
    char piece[4096];
    DWORD n = 0;
    while (ReadFile(pipe_, piece, sizeof piece, &n, nullptr) && n > 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_.append(piece, n);
      changed_.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  HANDLE pipe_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string shown_;
  bool ended_ = false;
  std::thread reader_;
};

// Starts appread.exe with the arguments and the given standard handles,
// which it inherits; the process, or none (a failure) when it did not start.
PROCESS_INFORMATION start_appread(const std::string& args, HANDLE in, HANDLE out, HANDLE err) {
  std::string command = std::string("\"") + APPREAD_BINARY + "\" " + args;
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in;
  start.hStdOutput = out;
  start.hStdError = err;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
    ADD_FAILURE() << "cannot start " << command;
  return process;
}

// Waits up to 20 s for the process to end; its exit status, or -1.
long exit_status_of(PROCESS_INFORMATION& process) {
  DWORD status = 0;
  bool ended = process.hProcess != nullptr && WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(process.hProcess, &status);
  if (process.hProcess != nullptr) {
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return ended ? static_cast<long>(status) : -1;
}

SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};

// The output of the files read so far is out while the reader still waits
// for the last one, standard input: nothing is held back for the end.
TEST_F(AppRead, EachFileIsShownWithoutWaitingForTheLast) {
  std::string good = make({board("Node", "Hub")});
  std::string args;
  for (int i = 0; i < 400; ++i) {  // some 240 kB of text
    std::string name = "f" + std::to_string(i) + ".txt";
    save(name, good);
    args += name + " ";
  }
  HANDLE in_read, in_write, out_read, out_write;
  ASSERT_TRUE(CreatePipe(&in_read, &in_write, &inherited, 0));
  ASSERT_TRUE(CreatePipe(&out_read, &out_write, &inherited, 0));
  SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  PROCESS_INFORMATION process = start_appread(args + "-", in_read, out_write, out_write);
  CloseHandle(in_read);
  CloseHandle(out_write);
  {
    Output out(out_read);
    EXPECT_TRUE(out.shows("File: f200.txt\r\n")) << out.shown().size() << " bytes shown";
    EXPECT_EQ(out.shown().find("File: -\r\n"), std::string::npos);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(in_write, good.data(), static_cast<DWORD>(good.size()), &written, nullptr));
    CloseHandle(in_write);
    EXPECT_TRUE(out.shows("File: -\r\n"));
  }
  EXPECT_EQ(exit_status_of(process), 0);
}

TEST_F(AppRead, OutputThatCannotBeWrittenIsAFailure) {
  make({board("Node", "Hub")});
  for (const char* args : {"APP.TXT", "--help", "--version"}) {
    SCOPED_TRACE(args);
    HANDLE out_read, out_write;
    ASSERT_TRUE(CreatePipe(&out_read, &out_write, &inherited, 0));
    CloseHandle(out_read);  // no one reads
    HANDLE err_file = CreateFileA("err.txt", GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(err_file, INVALID_HANDLE_VALUE);
    PROCESS_INFORMATION process = start_appread(args, GetStdHandle(STD_INPUT_HANDLE), out_write, err_file);
    CloseHandle(out_write);
    EXPECT_EQ(exit_status_of(process), 1);
    CloseHandle(err_file);
    // The reason is the C run-time's word for the failed write (wine's
    // says "Invalid argument" for a pipe without a reader): one line.
    std::string err_text = files::read("err.txt");
    EXPECT_TRUE(err_text.starts_with("appread: cannot write the output: ")) << err_text;
    EXPECT_EQ(err_text.find('\n'), err_text.size() - 1) << err_text;
  }
}

}  // namespace
