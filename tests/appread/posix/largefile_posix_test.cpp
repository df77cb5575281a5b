// Files past 4 GiB, as sparse files that take no room: a 32-bit build
// without large-file support could not even ask their size ("Value too
// large for defined data type").
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "tests/appread/uploads.h"
#include "tests/support/overlapping_zip.h"

namespace {

using LargeFile = Uploads;
using overlapping::put;

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

void put64(std::string& out, std::uint64_t value) {
  put(out, static_cast<std::uint32_t>(value), 4);
  put(out, static_cast<std::uint32_t>(value >> 32), 4);
}

// A zip64 archive of one stored entry whose local header lies at offset
// `at`: the central directory gives that offset in its zip64 extra field,
// the zip64 end record the directory's. The bytes from offset `at` on.
std::string zip64_at(std::uint64_t at, const std::string& name, const std::string& data) {
  const std::uint32_t crc = overlapping::crc32(data);
  std::string zip;
  put(zip, 0x04034B50, 4);
  overlapping::common(zip, name, data, crc);
  put(zip, 0, 2);  // no extra field
  zip += name + data;
  const std::uint64_t directory = at + zip.size();
  const std::size_t directory_starts = zip.size();
  put(zip, 0x02014B50, 4);
  put(zip, 45, 2);  // made by: zip64
  overlapping::common(zip, name, data, crc);
  put(zip, 12, 2);  // extra field: the zip64 one
  put(zip, 0, 2);   // comment
  put(zip, 0, 2);   // disk
  put(zip, 0, 2);   // internal attributes
  put(zip, 0, 4);   // external attributes
  put(zip, 0xFFFFFFFF, 4);  // the local header's offset: in the zip64 field
  zip += name;
  put(zip, 0x0001, 2);
  put(zip, 8, 2);
  put64(zip, at);
  const std::uint64_t directory_size = zip.size() - directory_starts;
  const std::uint64_t end64 = at + zip.size();
  put(zip, 0x06064B50, 4);  // the zip64 end record
  put64(zip, 44);
  put(zip, 45, 2);
  put(zip, 45, 2);
  put(zip, 0, 4);
  put(zip, 0, 4);
  put64(zip, 1);
  put64(zip, 1);
  put64(zip, directory_size);
  put64(zip, directory);
  put(zip, 0x07064B50, 4);  // its locator
  put(zip, 0, 4);
  put64(zip, end64);
  put(zip, 1, 4);
  put(zip, 0x06054B50, 4);  // the end record, its offset in the zip64 one
  put(zip, 0, 2);
  put(zip, 0, 2);
  put(zip, 1, 2);
  put(zip, 1, 2);
  put(zip, static_cast<std::uint32_t>(directory_size), 4);
  put(zip, 0xFFFFFFFF, 4);
  put(zip, 0, 2);
  return zip;
}

// A file of `bytes` at offset `at`, nothing before it: a hole.
void save_at(const std::string& path, std::uint64_t at, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(::close(fd), 0);
}

// An archive after 4 GiB of other data (as a self-extracting one has a
// program in front) is read: its record lies past 4 GiB. A file of 4 GiB and
// more that is no archive is refused for its length, as a short one is.
TEST_F(LargeFile, ARecordPast4GiBInASparseFileIsRead) {
  const std::string good = make({board("Node", "Hub")});
  const std::uint64_t at = k4GiB + 4096;
  save_at("big.exe", at, zip64_at(at, "APP.TXT", good));
  found got = read("big.exe");
  EXPECT_TRUE(got.refused.empty()) << got.refused[0].second;
  EXPECT_EQ(got.files, (std::vector<std::pair<std::string, std::string>>{{"big.exe:APP.TXT", good}}));

  save_at("big.txt", k4GiB, good);
  EXPECT_EQ(read("big.txt").refused,
            (std::vector<std::pair<std::string, std::string>>{
                {"big.txt", "not an application: longer than 786 bytes, the most that an answer file holds"}}));
}

}  // namespace
