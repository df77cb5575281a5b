// The ZIP records that the reader reads (PKWARE's APPNOTE.TXT, section 4.3):
// little-endian fields at fixed places, and a file read through a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace zip {

inline std::uint64_t le(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
inline std::uint16_t le16(std::string_view b, std::size_t at) { return static_cast<std::uint16_t>(le(b, at, 2)); }
inline std::uint32_t le32(std::string_view b, std::size_t at) { return static_cast<std::uint32_t>(le(b, at, 4)); }
inline std::uint64_t le64(std::string_view b, std::size_t at) { return le(b, at, 8); }

constexpr std::uint32_t kLocalHeader = 0x04034B50, kCentralHeader = 0x02014B50, kEnd = 0x06054B50,
                        kZip64End = 0x06064B50, kZip64Locator = 0x07064B50;
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22, kZip64EndSize = 56, kLocatorSize = 20;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kEncrypted = 0x0001, kStrongEncryption = 0x0040, kUtf8Name = 0x0800;
constexpr std::uint16_t kStored = 0, kDeflated = 8;

// Big enough for any central directory record (46 bytes and three fields
// of at most 65,535) and for a thousand entries of an answer file each.
constexpr std::size_t kWindow = 256 * 1024;

// The file up to end, read through one buffer at the offsets asked for:
// records read in order take a read a window, not one each.
class window {
 public:
  window(int fd, long long end);

  // Up to want bytes at offset (want at most kWindow): fewer only where the
  // region ends. Throws read_failed when the file cannot be read.
  std::string_view at(long long offset, std::size_t want);

 private:
  int fd_;
  long long end_;
  long long from_ = 0;  // the file's offset of bytes_[0]
  std::size_t held_ = 0;
  std::unique_ptr<char[]> bytes_;
};

// The file gave a read error: errno's value.
struct read_failed {
  int error;
};

}  // namespace zip
