#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "appread/appread.h"

namespace {

// The first bytes of a ZIP archive: a local file header, or the end record of an empty archive.
bool iszip(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
         bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

}  // namespace

loaded loadfile(const std::string& path) {
  // Said before opening: Windows refuses to open a folder as "Permission denied".
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {{}, std::string("cannot be read: ") + std::strerror(EISDIR)};
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return {{}, std::string("cannot be read: ") + std::strerror(errno)};

  // One byte beyond the longest tells a file that is too long.
  std::string bytes(kLongest + 1, '\0');
  std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get())) return {{}, std::string("cannot be read: ") + std::strerror(errno)};
  bytes.resize(got);

  if (iszip(bytes)) return loadzip(path);
  if (bytes.size() > kLongest)
    return {{}, "not an application: longer than " + std::to_string(kLongest) + " bytes"};
  return {{upload{path, std::move(bytes)}}, {}};
}
