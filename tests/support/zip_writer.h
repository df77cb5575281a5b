// ZIP archives written by hand (APPNOTE's records, zlib's raw deflate), for
// the tests, the fuzz target and the benchmarks: what a ZIP program writes,
// and what none writes, since any header may be told to claim what is not so.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zipwriter {

inline void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// data as raw deflate (no zlib header), as ZIP method 8 stores it.
inline std::string deflated(std::string_view data) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::uint32_t crc(std::string_view data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// One entry. What its headers claim is the truth unless told otherwise.
struct member {
  std::string name;
  std::string data;
  bool stored = false;
  std::uint16_t flags = 0;  // bit 0: encrypted
  std::optional<std::string> packed;  // the bytes as they lie in the archive, if not data packed
  std::optional<std::uint32_t> crc, size, packed_size;  // claimed, in both headers
  std::optional<std::uint16_t> method;
  std::string central_extra, local_extra;
};

// An entry that claims the truth.
inline member entry(std::string name, std::string data, bool stored = false) {
  member m;
  m.name = std::move(name);
  m.data = std::move(data);
  m.stored = stored;
  return m;
}

// Writes the entries one after another, then the central directory and the
// end records (zip64 ones once there are more entries than the plain end
// record counts, or when asked). Offsets count from offset bytes before the
// archive: a self-extracting archive's stub, where its offsets were adjusted.
class writer {
 public:
  explicit writer(std::ostream& out, std::uint64_t offset = 0) : out_(out), at_(offset) {}

  void add(const member& m) {
    std::string packed = m.packed ? *m.packed : m.stored ? m.data : deflated(m.data);
    std::uint32_t sum = m.crc ? *m.crc : crc(m.data);
    auto size = m.size ? *m.size : static_cast<std::uint32_t>(m.data.size());
    auto packed_size = m.packed_size ? *m.packed_size : static_cast<std::uint32_t>(packed.size());
    std::uint16_t method = m.method ? *m.method : m.stored ? 0 : 8;
    std::string shared;  // version needed, flags, method, time, date, CRC, sizes, name length
    put(shared, 20, 2);
    put(shared, m.flags, 2);
    put(shared, method, 2);
    put(shared, 0, 2);
    put(shared, 0x21, 2);
    put(shared, sum, 4);
    put(shared, packed_size, 4);
    put(shared, size, 4);
    put(shared, m.name.size(), 2);
    std::string local;
    put(local, 0x04034B50, 4);
    local += shared;
    put(local, m.local_extra.size(), 2);
    local += m.name + m.local_extra;
    put(directory_, 0x02014B50, 4);
    put(directory_, 20, 2);  // made by
    directory_ += shared;
    put(directory_, m.central_extra.size(), 2);
    put(directory_, 0, 2);  // comment
    put(directory_, 0, 2);  // disk
    put(directory_, 0, 2);  // internal attributes
    put(directory_, 0, 4);  // external attributes
    put(directory_, at_, 4);
    directory_ += m.name + m.central_extra;
    out_ << local << packed;
    at_ += local.size() + packed.size();
    ++count_;
  }

  // The central directory and the end records; zip64 forces a zip64 end record.
  void finish(bool zip64 = false, std::string_view comment = "") {
    std::uint64_t directory_at = at_;
    out_ << directory_;
    std::uint64_t end_of_directory = directory_at + directory_.size();
    std::string end;
    zip64 = zip64 || count_ >= 0xFFFF;
    const std::uint64_t claimed = claimed_entries ? *claimed_entries : count_;
    if (zip64) {
      put(end, 0x06064B50, 4);
      put(end, 44, 8);  // the record's size after this field
      put(end, 45, 2);
      put(end, 45, 2);
      put(end, 0, 4);
      put(end, 0, 4);
      put(end, claimed, 8);
      put(end, claimed, 8);
      put(end, directory_.size(), 8);
      put(end, directory_at, 8);
      put(end, 0x07064B50, 4);  // the locator
      put(end, 0, 4);
      put(end, end_of_directory, 8);
      put(end, 1, 4);
    }
    put(end, 0x06054B50, 4);
    put(end, 0, 2);
    put(end, 0, 2);
    put(end, zip64 ? 0xFFFF : claimed, 2);
    put(end, zip64 ? 0xFFFF : claimed, 2);
    put(end, directory_.size(), 4);
    put(end, zip64 ? 0xFFFFFFFF : directory_at, 4);
    put(end, comment.size(), 2);
    end += comment;
    out_ << end;
  }

  // What the end records claim as the number of entries, where it is not so.
  std::optional<std::uint64_t> claimed_entries;

 private:
  std::ostream& out_;
  std::uint64_t at_;
  std::uint64_t count_ = 0;
  std::string directory_;
};

// An archive of the entries, whole, in memory.
inline std::string archive(const std::vector<member>& members, bool zip64 = false, std::string_view comment = "") {
  std::ostringstream out;
  writer w(out);
  for (const member& m : members) w.add(m);
  w.finish(zip64, comment);
  return out.str();
}

}  // namespace zipwriter
