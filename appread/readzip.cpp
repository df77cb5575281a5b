#include <unistd.h>
#include <zip.h>

#include <memory>
#include <strings.h>

#include "appread/appread.h"
#include "appread/zipinflate.h"
#include "appread/zipsource.h"

namespace {

using archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using member = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

// Whether an entry's name, without its folders, is APP.TXT in any case.
bool names_an_answer_file(std::string_view name) {
  std::size_t slash = name.find_last_of('/');
  std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
  return strcasecmp(base.c_str(), "APP.TXT") == 0;
}

// Reads the entry until size bytes or its end, whatever its header claims; -1 with why on a failure.
zip_int64_t readupto(zip_t* zip, zip_uint64_t index, char* bytes, std::size_t size, std::string& why) {
  member file(zip_fopen_index(zip, index, 0), zip_fclose);
  if (!file) {
    why = zip_strerror(zip);
    return -1;
  }
  std::size_t got = 0;
  while (got < size) {
    zip_int64_t n = zip_fread(file.get(), bytes + got, size - got);
    if (n < 0) {
      why = zip_file_strerror(file.get());
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<zip_int64_t>(got);
}

// One entry: its bytes to the reader, or why they cannot be.
void readentry(zip_t* zip, zip_uint64_t index, const std::string& name, ZipInflater& inflater, const findings& to) {
  zip_stat_t st;
  zip_stat_init(&st);
  bool known = zip_stat_index(zip, index, 0, &st) == 0;
  if (known && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
    to.refused(name, "not read: the entry is encrypted");
    return;
  }
  char bytes[kLongestFile + 1];
  std::string why;
  zip_int64_t got = known && inflater.takes(st) ? inflater.read(zip, index, st, bytes, sizeof bytes, why)
                                                : readupto(zip, index, bytes, sizeof bytes, why);
  if (got < 0) {
    to.refused(name, "cannot be read: " + why);
    return;
  }
  if (static_cast<std::size_t>(got) > kLongestFile) {
    to.refused(name, "not an application: longer than " + std::to_string(kLongestFile) +
                         " bytes, the most that an answer file holds");
    return;
  }
  to.answerfile({name, std::string_view(bytes, static_cast<std::size_t>(got))});
}

}  // namespace

// The archive is read where it lies; nothing is extracted, and of each entry
// no more is decompressed than an answer file can hold, so that an entry
// claiming or inflating to gigabytes costs no more than a small one.
void readzip(int fd, const std::string& path, const findings& to, const std::string& no_archive) {
  int code = 0;
  archive zip(open_archive(fd, &code), zip_discard);
  if (!zip) {
    ::close(fd);
    if (code == ZIP_ER_NOZIP && !no_archive.empty()) return to.refused(path, no_archive);
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    to.refused(path, std::string("cannot be read as a ZIP archive: ") + zip_error_strerror(&error));
    zip_error_fini(&error);
    return;
  }
  bool any = false;
  ZipInflater inflater;
  zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(zip.get(), index, 0);
    if (name == nullptr || !names_an_answer_file(name)) continue;
    any = true;
    readentry(zip.get(), index, path + ":" + name, inflater, to);
  }
  if (!any) to.refused(path, "not an application: no APP.TXT in the archive");
}
