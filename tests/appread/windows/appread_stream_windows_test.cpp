// The Windows form of the reader's streaming: appread.exe started with pipes
// of its own for standard input and output, as a HUB's scripts start it.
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

// The output of the files read so far is out while the reader still waits
// for the last one, standard input: nothing is held back for the end.
TEST_F(AppRead, EachFileIsShownWithoutWaitingForTheLast) {
  std::string good = make({board("Node", "Hub")});
  std::string command = std::string("\"") + APPREAD_BINARY + "\"";
  for (int i = 0; i < 400; ++i) {  // some 240 kB of text
    std::string name = "f" + std::to_string(i) + ".txt";
    save(name, good);
    command += " " + name;
  }
  command += " -";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE in_read, in_write, out_read, out_write;
  ASSERT_TRUE(CreatePipe(&in_read, &in_write, &inherited, 0));
  ASSERT_TRUE(CreatePipe(&out_read, &out_write, &inherited, 0));
  SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in_read;
  start.hStdOutput = out_write;
  start.hStdError = out_write;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process));
  CloseHandle(in_read);
  CloseHandle(out_write);
  {
    Output out(out_read);
    EXPECT_TRUE(out.shows("File: f200.txt\n")) << out.shown().size() << " bytes shown";
    EXPECT_EQ(out.shown().find("File: -\n"), std::string::npos);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(in_write, good.data(), static_cast<DWORD>(good.size()), &written, nullptr));
    CloseHandle(in_write);
    EXPECT_TRUE(out.shows("File: -\n"));
  }
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  EXPECT_EQ(status, 0u);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

}  // namespace
