// The reader where Windows has its own: devices by their DOS names and the
// device namespace, and standard input on a pipe.
#include <fcntl.h>
#include <io.h>

#include <string>

#include "tests/appread/uploads.h"

namespace {

using ReadFile = Uploads;

TEST_F(ReadFile, ADeviceIsRefusedUnopened) {
  for (const char* device : {"NUL", "con", "COM1", "nul.txt", "\\\\.\\pipe\\appread-test"}) {
    SCOPED_TRACE(device);
    found got = read(device);
    EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{{device, "not read: a device, not a file"}}));
    EXPECT_TRUE(got.files.empty());
  }
}

// Standard input, as "-": read up to one byte beyond the longest answer file
// and no further, whatever is behind it.
TEST_F(ReadFile, StandardInputIsReadNoFurtherThanTheLongestAnswerFile) {
  int pipe[2];
  const std::string flood(64 * 1024, 'x');
  ASSERT_EQ(::_pipe(pipe, 2 * flood.size(), _O_BINARY), 0);
  ASSERT_EQ(::_write(pipe[1], flood.data(), flood.size()), static_cast<int>(flood.size()));
  ::_close(pipe[1]);
  int saved = ::_dup(0);
  ::_dup2(pipe[0], 0);
  found got = read("-");
  ::_dup2(saved, 0);
  ::_close(saved);
  EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{
                             {"-", "not an application: longer than 786 bytes, the most that an answer file holds"}}));
  std::string rest(flood.size(), '\0');
  std::size_t left = 0;
  for (int n; (n = ::_read(pipe[0], rest.data() + left, rest.size() - left)) > 0;) left += static_cast<std::size_t>(n);
  ::_close(pipe[0]);
  EXPECT_EQ(left, flood.size() - (kLongestFile + 1));
}

}  // namespace
