// A working directory of its own for a run, in the e2e build folder,
// removed with it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace e2e {

class WorkDir {
 public:
  WorkDir() {
    // mkdtemp creates only the last component of its path, so the parent has to be there first;
    // one that already exists is no error.
    std::filesystem::create_directories(E2E_BUILD_DIR "/work");
    std::string tmpl = E2E_BUILD_DIR "/work/run-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    // mkdtemp has by now put the real name over the X's in tmpl's own buffer.
    path_ = tmpl;
  }
  ~WorkDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  // nullopt means the file could not be opened; an empty file gives an empty string.
  std::optional<std::string> file(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

}  // namespace e2e
