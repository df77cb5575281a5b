#include "appread/zipend.h"

#include <string_view>

#include "appread/zipformat.h"

namespace zip {

namespace {

// The last end record signature with room for the record behind it, or npos.
std::size_t last_end_record(std::string_view tail) {
  for (std::size_t at = tail.size() < kEndSize ? std::string_view::npos : tail.size() - kEndSize;
       at != std::string_view::npos; --at) {
    if (le32(tail, at) == kEnd) return at;
    if (at == 0) break;
  }
  return std::string_view::npos;
}

// The zip64 end record: where the locator says, or, in a file whose offsets
// do not count a prefix, just before the locator. -1 where neither holds one.
long long zip64_end(window& file, long long locator, std::uint64_t claimed) {
  const long long just_before = locator - static_cast<long long>(kZip64EndSize);
  for (long long at : {claimed <= static_cast<std::uint64_t>(locator) ? static_cast<long long>(claimed) : -1, just_before}) {
    if (at < 0 || at > just_before) continue;
    std::string_view record = file.at(at, kZip64EndSize);
    if (record.size() == kZip64EndSize && le32(record, 0) == kZip64End) return at;
  }
  return -1;
}

}  // namespace

found find_directory(int fd, long long size, directory& dir, std::string& why) {
  // The end record is the last 22 bytes but for a comment of up to 65,535;
  // a zip64 locator comes just before it.
  long long tail_size = kLocatorSize + kEndSize + 0xFFFF;
  if (tail_size > size) tail_size = size;
  window file(fd, size);
  std::string_view tail = file.at(size - tail_size, static_cast<std::size_t>(tail_size));
  std::size_t in_tail = last_end_record(tail);
  if (in_tail == std::string_view::npos) return found::no_end_record;
  const long long end = size - tail_size + static_cast<long long>(in_tail);
  std::string_view record = tail.substr(in_tail, kEndSize);

  std::uint64_t disk = le16(record, 4), directory_disk = le16(record, 6), on_disk = le16(record, 8);
  std::uint64_t entries = le16(record, 10), claimed_size = le32(record, 12), claimed_start = le32(record, 16);
  long long directory_end = end;  // the central directory ends where the end records begin
  std::string_view locator = in_tail >= kLocatorSize ? tail.substr(in_tail - kLocatorSize, kLocatorSize) : "";
  if (locator.size() == kLocatorSize && le32(locator, 0) == kZip64Locator) {
    std::uint32_t disks = le32(locator, 16);  // read before the window moves on
    long long at = zip64_end(file, end - static_cast<long long>(kLocatorSize), le64(locator, 8));
    if (at < 0 || disks > 1) {
      why = at < 0 ? "its zip64 end record is not where its locator says" : "it spans several disks";
      return found::damaged;
    }
    std::string_view z = file.at(at, kZip64EndSize);
    disk = le32(z, 16);
    directory_disk = le32(z, 20);
    on_disk = le64(z, 24);
    entries = le64(z, 32);
    claimed_size = le64(z, 40);
    claimed_start = le64(z, 48);
    directory_end = at;
  }
  if (disk != 0 || directory_disk != 0 || on_disk != entries) {
    why = "it spans several disks";
    return found::damaged;
  }
  if (claimed_size > static_cast<std::uint64_t>(directory_end) || claimed_start > static_cast<std::uint64_t>(directory_end) ||
      static_cast<long long>(claimed_start) > directory_end - static_cast<long long>(claimed_size)) {
    why = "its end record puts the central directory where the file does not hold it";
    return found::damaged;
  }
  if (entries > claimed_size / kCentralSize) {
    why = "its end record claims " + std::to_string(entries) + " entries, more than a central directory of " +
          std::to_string(claimed_size) + " bytes holds";
    return found::damaged;
  }
  dir.size = static_cast<long long>(claimed_size);
  dir.start = directory_end - dir.size;
  dir.entries = entries;
  dir.prefix = dir.start - static_cast<long long>(claimed_start);
  return found::directory;
}

}  // namespace zip
