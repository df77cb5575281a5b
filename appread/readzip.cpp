#include <zlib.h>

#include <cstring>

#include "appread/appread.h"
#include "appread/zipend.h"
#include "appread/zipformat.h"
#include "appread/zipinflate.h"

namespace {

using namespace zip;

// Whether an entry's name, without its folders, is APP.TXT in any case.
bool names_an_answer_file(std::string_view name) {
  std::size_t slash = name.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  constexpr std::string_view kName = "APP.TXT";
  if (base.size() != kName.size()) return false;
  for (std::size_t i = 0; i < base.size(); ++i) {
    char c = base[i] >= 'a' && base[i] <= 'z' ? static_cast<char>(base[i] - 'a' + 'A') : base[i];
    if (c != kName[i]) return false;
  }
  return true;
}

// The name as UTF-8: as it is where its flag says it is UTF-8 or it is
// valid UTF-8, else code page 437, as DOS ZIP programs wrote names.
void shown_name(std::string_view raw, std::uint16_t flags, std::string& out) {
  bool ascii = true;
  for (char c : raw) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || (flags & kUtf8Name) != 0 || validutf8(raw) == raw) {
    out.append(raw);
  } else {
    out += toutf8(raw);
  }
}

// What the central directory says of one entry; its zip64 field read.
struct entry {
  std::uint16_t flags, method;
  std::uint32_t crc;
  std::uint64_t packed_size, size, offset;
};

constexpr std::uint32_t kOverflow = 0xFFFFFFFF;

// The zip64 extra field gives each of the sizes and the offset that the
// record itself gives as FFFFFFFFh, in that order; false where it does not.
bool read_zip64(std::string_view extra, entry& e) {
  while (extra.size() >= 4) {
    std::uint16_t id = le16(extra, 0), length = le16(extra, 2);
    std::string_view data = extra.substr(4, length);
    extra.remove_prefix(4 + data.size());
    if (id != kZip64Extra) continue;
    std::size_t at = 0;
    for (std::uint64_t* field : {&e.size, &e.packed_size, &e.offset}) {
      if (*field != kOverflow) continue;
      if (at + 8 > data.size()) return false;
      *field = le64(data, at);
      at += 8;
    }
    return true;
  }
  return e.size != kOverflow && e.packed_size != kOverflow && e.offset != kOverflow;
}

// The reader of one archive whose central directory the end records have
// placed: each entry of it in turn, one named APP.TXT read where its local
// header puts its data. Memory stays the same however many entries there
// are: two windows on the file and an answer file's room.
class archive {
 public:
  archive(int fd, const directory& dir, const std::string& path, const findings& to)
      : dir_(dir), path_(path), to_(to), records_(fd, dir.start + dir.size), data_(fd, dir.start) {}

  // The central directory walked twice: once to check every record's
  // signature and length against the directory's size and the count its
  // end record claims, so that a lying directory is refused before any
  // entry is read, then for the entries. false with why where it lies.
  bool walk(bool& any, std::string& why) {
    if (!records(why, [](std::string_view) {})) return false;
    return records(why, [&](std::string_view record) { entry_of(record, any); });
  }

 private:
  // Each record of the central directory (its fixed part, name and extra
  // field) to each, in turn; false with why where the directory is damaged.
  template <class each_record>
  bool records(std::string& why, each_record each) {
    long long at = dir_.start;
    const long long end = dir_.start + dir_.size;
    for (std::uint64_t i = 0; i < dir_.entries; ++i) {
      std::string_view record = records_.at(at, kCentralSize);
      if (record.size() < kCentralSize || le32(record, 0) != kCentralHeader) {
        why = "its central directory " + std::string(record.size() < kCentralSize ? "ends after " : "is damaged after ") +
              std::to_string(i) + " of the " + std::to_string(dir_.entries) + " entries its end record claims";
        return false;
      }
      const std::size_t fixed = kCentralSize + le16(record, 28) + le16(record, 30);
      const std::size_t length = fixed + le16(record, 32);
      if (end - at >= static_cast<long long>(length)) record = records_.at(at, fixed);
      if (record.size() < fixed || end - at < static_cast<long long>(length)) {
        why = "its central directory ends inside its entry " + std::to_string(i + 1) + " of " +
              std::to_string(dir_.entries);
        return false;
      }
      each(record);
      at += static_cast<long long>(length);
    }
    return true;
  }

  // An entry named APP.TXT read; others passed by.
  void entry_of(std::string_view record, bool& any) {
    const std::size_t name = le16(record, 28), extra = le16(record, 30);
    std::string_view raw = record.substr(kCentralSize, name);
    if (!names_an_answer_file(raw)) return;
    any = true;
    entry e{le16(record, 8), le16(record, 10), le32(record, 16), le32(record, 20), le32(record, 24), le32(record, 42)};
    name_.assign(path_);
    name_ += ':';
    shown_name(raw, e.flags, name_);
    read(e, read_zip64(record.substr(kCentralSize + name, extra), e));
  }

  void refuse(const std::string& why) { to_.refused(name_, why); }
  void damaged(const std::string& what) { refuse("cannot be read: the archive is damaged: " + what); }

  // One entry named APP.TXT: its bytes to the reader, or why they cannot be.
  void read(const entry& e, bool sized) {
    if ((e.flags & (kEncrypted | kStrongEncryption)) != 0) return refuse("not read: the entry is encrypted");
    if (!sized) return damaged("its sizes are FFFFFFFFh without the zip64 field that gives them");
    if (e.method != kStored && e.method != kDeflated)
      return refuse("cannot be read: compression method " + std::to_string(e.method) + " is not supported");
    // The data lies behind its local header, before the central directory.
    const auto before = static_cast<std::uint64_t>(dir_.start);
    const std::uint64_t header = e.offset + static_cast<std::uint64_t>(dir_.prefix);
    std::string_view local =
        e.offset < before && header < before ? data_.at(static_cast<long long>(header), kLocalSize) : "";
    if (local.size() < kLocalSize || le32(local, 0) != kLocalHeader)
      return damaged("no local header where the central directory puts the entry");
    const std::uint64_t data = header + kLocalSize + le16(local, 26) + le16(local, 28);
    if (data > before || e.packed_size > before - data)
      return damaged("the entry's data runs into the central directory");
    const auto at = static_cast<long long>(data);

    std::size_t got = 0;
    if (e.method == kStored) {
      if (e.size != e.packed_size) return damaged("a stored entry's two sizes differ");
      got = e.size < sizeof bytes_ ? static_cast<std::size_t>(e.size) : sizeof bytes_;
      std::string_view stored = data_.at(at, got);
      if (stored.size() != got) return damaged("the entry's data is missing");
      if (got > 0) std::memcpy(bytes_, stored.data(), got);  // an empty entry's data may lie at the end
    } else {
      switch (inflater_.inflate(data_, at, e.packed_size, bytes_, sizeof bytes_, got)) {
        case inflater::ending::whole:
        case inflater::ending::full: break;
        case inflater::ending::cut: return refuse("cannot be read: its deflated data is cut short");
        case inflater::ending::damaged: return refuse("cannot be read: its deflated data is damaged");
      }
    }
    // Cut off at the room, the entry is too long whatever its CRC.
    if (got > kLongestFile)
      return refuse("not an application: longer than " + std::to_string(kLongestFile) +
                    " bytes, the most that an answer file holds");
    if (crc32(0, reinterpret_cast<const Bytef*>(bytes_), static_cast<uInt>(got)) != e.crc)
      return refuse("cannot be read: CRC error");
    to_.answerfile({name_, std::string_view(bytes_, got)});
  }

  const directory& dir_;
  const std::string& path_;
  const findings& to_;
  window records_, data_;
  inflater inflater_;
  std::string name_;  // the entry's, "archive.zip:APP.TXT"
  char bytes_[kLongestFile + 1];
};

}  // namespace

// The archive is read where it lies; nothing is extracted, and of each entry
// no more is decompressed than an answer file can hold, so that an entry
// claiming or inflating to gigabytes costs no more than a small one.
void readzip(int fd, long long size, const std::string& path, const findings& to, const std::string& no_archive) {
  try {
    directory dir;
    std::string why;
    switch (find_directory(fd, size, dir, why)) {
      case found::directory: break;
      case found::no_end_record:
        if (!no_archive.empty()) return to.refused(path, no_archive);
        return to.refused(path, "cannot be read as a ZIP archive: it is cut short (its end record is missing)");
      case found::damaged: return to.refused(path, "cannot be read as a ZIP archive: " + why);
    }
    bool any = false;
    archive zip(fd, dir, path, to);
    if (!zip.walk(any, why)) return to.refused(path, "cannot be read as a ZIP archive: " + why);
    if (!any) to.refused(path, "not an application: no APP.TXT in the archive");
  } catch (const read_failed& failed) {
    to.refused(path, std::string("cannot be read: ") + std::strerror(failed.error));
  }
}
