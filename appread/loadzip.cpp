/*
 * Collects the APP.TXT entries of a ZIP archive in memory, from any folder and in archive order.
 * loadzip picks the entries by name and readentry unpacks each one. The result is all or nothing:
 * one entry that is too long or cannot be read drops those already collected and leaves only the
 * error.
 */
#include <zip.h>

#include <memory>
#include <strings.h>

#include "appread/appread.h"

namespace {

// An entry's name without its folders.
std::string_view basename(std::string_view name) {
  std::size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

using archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using member = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

// The entry's bytes, at most one beyond the longest; false with why on failure.
bool readentry(zip_t* zip, zip_uint64_t index, std::string& bytes, std::string& why) {
  member file(zip_fopen_index(zip, index, 0), zip_fclose);
  if (!file) {
    why = zip_strerror(zip);
    return false;
  }
  // The byte beyond kLongest lets loadzip tell an overlong entry from one of exactly kLongest, and
  // bounds the memory whatever the entry unpacks to.
  bytes.assign(kLongest + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      why = zip_file_strerror(file.get());
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

loaded loadzip(const std::string& path) {
  int code = 0;
  archive zip(zip_open(path.c_str(), ZIP_RDONLY, &code), zip_discard);
  if (!zip) {
    // With no archive to ask, the reason comes from the code alone; it is copied before
    // zip_error_fini releases the error.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string why = std::string("cannot be read as a ZIP archive: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return {{}, why};
  }

  loaded result;
  zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(zip.get(), index, 0);
    // Takes "app.txt" and "forms/App.Txt" alike, but not "APP.TXT.bak".
    if (name == nullptr || strcasecmp(std::string(basename(name)).c_str(), "APP.TXT") != 0) continue;
    std::string bytes, why;
    if (!readentry(zip.get(), index, bytes, why)) return {{}, name + (" cannot be read: " + why)};
    if (bytes.size() > kLongest)
      return {{}, name + (" is not an application: longer than " + std::to_string(kLongest) + " bytes")};
    result.files.push_back({path + ":" + name, std::move(bytes)});
  }
  if (result.files.empty()) result.error = "not an application: no APP.TXT in the archive";
  return result;
}
