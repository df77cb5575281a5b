// The reader where POSIX has its own: FIFOs and devices, the zip program,
// and standard input on a pipe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "tests/appread/uploads.h"

namespace {

using ReadFile = Uploads;
using namespace std::chrono_literals;

TEST_F(ReadFile, AFifoOrADeviceIsRefusedUnread) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  for (const auto& [path, why] : {std::pair<std::string, std::string>{"fifo", "not read: a FIFO, not a file"},
                                  {"/dev/null", "not read: a device, not a file"}}) {
    SCOPED_TRACE(path);
    // A reader that opened the FIFO would wait for a writer: one is opened after the deadline to end the wait.
    auto reading = std::async(std::launch::async, [&] { return read(path); });
    if (reading.wait_for(20s) != std::future_status::ready) {
      ADD_FAILURE() << "still reading after 20 s";
      ::close(::open("fifo", O_WRONLY | O_NONBLOCK));
    }
    found got = reading.get();
    EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{{path, why}}));
    EXPECT_TRUE(got.files.empty());
  }
}

// A zip64 archive (made by the zip program, deflated and stored) is read like
// any other. Claiming 2^62 bytes for its entry in the zip64 extra fields
// (local: both sizes, central: the size alone) costs nothing: deflated data
// is inflated as far as it goes, and stored data whose sizes disagree is refused.
TEST_F(ReadFile, AZip64ArchiveIsReadLikeAnyOtherWhateverItClaims) {
  std::string good = make({board("Node", "Hub")});
  struct zip64 {
    const char* options;
    std::string claimed_refusal;  // empty: read
  };
  for (const zip64& z : {zip64{"-fz", ""}, zip64{"-0 -fz", "cannot be read: the archive is damaged: a stored entry's two sizes differ"}}) {
    SCOPED_TRACE(z.options);
    std::filesystem::remove("z64.zip");
    ASSERT_EQ(std::system(("zip -q " + std::string(z.options) + " z64.zip APP.TXT").c_str()), 0) << "zip makes it";
    std::string archive = files::read("z64.zip");
    ASSERT_NE(archive.find(std::string("PK\x06\x06", 4)), std::string::npos) << "a zip64 end record";
    found got = read("z64.zip");
    EXPECT_TRUE(got.refused.empty()) << got.refused[0].second;
    ASSERT_EQ(got.files.size(), 1u);
    EXPECT_EQ(got.files[0].second, good);

    const std::string huge("\0\0\0\0\0\0\0\x40", 8);
    for (const std::string& extra : {std::string("\x01\0\x10\0", 4), std::string("\x01\0\x08\0", 4)}) {
      std::size_t at = archive.find(extra);
      ASSERT_NE(at, std::string::npos);
      archive.replace(at + extra.size(), huge.size(), huge);
    }
    save("claims.zip", archive);
    got = read("claims.zip");
    if (z.claimed_refusal.empty()) {
      EXPECT_TRUE(got.refused.empty()) << got.refused[0].second;
      ASSERT_EQ(got.files.size(), 1u);
      EXPECT_EQ(got.files[0].second, good);
    } else {
      EXPECT_TRUE(got.files.empty());
      EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{{"claims.zip:APP.TXT", z.claimed_refusal}}));
    }
  }
}

// Standard input, as "-": read up to one byte beyond the longest answer file
// and no further, whatever is behind it.
TEST_F(ReadFile, StandardInputIsReadNoFurtherThanTheLongestAnswerFile) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const std::string flood(64 * 1024, 'x');  // as much as a pipe holds without a reader
  ASSERT_EQ(::write(pipe[1], flood.data(), flood.size()), static_cast<ssize_t>(flood.size()));
  ::close(pipe[1]);
  int saved = ::dup(STDIN_FILENO);
  ::dup2(pipe[0], STDIN_FILENO);
  found got = read("-");
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{
                             {"-", "not an application: longer than 786 bytes, the most that an answer file holds"}}));
  std::string rest(flood.size(), '\0');
  std::size_t left = 0;
  for (ssize_t n; (n = ::read(pipe[0], rest.data() + left, rest.size() - left)) > 0;)
    left += static_cast<std::size_t>(n);
  ::close(pipe[0]);
  EXPECT_EQ(left, flood.size() - (kLongestFile + 1));
}

}  // namespace
