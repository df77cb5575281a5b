// A failed write of a text file on Windows: a named pipe whose reading end
// has gone takes no more bytes, as a full disk takes none. (Neither a locked
// nor a read-only file fails a write under wine run as root, and wine's C
// run-time reports no failure of the last flush at fclose, so the write here
// is larger than a buffer.)
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/textfile.h"

namespace {

const char kPipe[] = "\\\\.\\pipe\\appgen-textfile-test";

// Opens the pipe as the program opens its file, then closes the reading end.
dos::Stream* open_broken_pipe() {
  HANDLE reader = CreateNamedPipeA(kPipe, PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 0, 0,
                                   0, nullptr);
  if (reader == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED connected{};
  connected.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ConnectNamedPipe(reader, &connected);
  dos::Stream* s = dos::fopen(kPipe, "wt");
  DWORD unused = 0;
  if (s != nullptr) GetOverlappedResult(reader, &connected, &unused, TRUE);
  DisconnectNamedPipe(reader);
  CloseHandle(reader);
  CloseHandle(connected.hEvent);
  return s;
}

TEST(TextFileOnABrokenPipe, AFailedWriteIsReported) {
  dos::Stream* s = open_broken_pipe();
  ASSERT_NE(s, nullptr);
  std::string big(100000, 'x');
  std::size_t written = dos::fwrite(big.data(), big.size(), 1, s);
  int closed = dos::fclose(s);
  EXPECT_TRUE(written == 0 || closed != 0);
}

}  // namespace
