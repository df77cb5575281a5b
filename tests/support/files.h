// What a program left on disk, as a test reads it: a whole file's bytes, and
// the names in a folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace files {

// The bytes of the file at `path`; nullopt when it cannot be opened.
inline std::optional<std::string> read_if_there(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

// The bytes of the file at `path`; empty when there is none.
inline std::string read(const std::filesystem::path& path) { return read_if_there(path).value_or(""); }

// The names of the entries in the folder `dir`.
inline std::set<std::string> names_in(const std::filesystem::path& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

}  // namespace files
