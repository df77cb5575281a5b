// The text file's tests: a scratch directory, and the replacement of a file
// in it as the answer file is written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/filecalls.h"
#include "platform/textfile.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

namespace textfile_test {

namespace fs = std::filesystem;

using files::read;

// Each test starts with the system's calls, and ends with them put back
// where it swapped one for a failing one.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = dos::filecalls;
    dir = scratch_dir("textfile");
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "f").string();
  }
  void TearDown() override {
    dos::filecalls = system_;
    fs::permissions(dir, fs::perms::owner_all);
    remove_scratch_dir(dir);
  }

  std::set<std::string> names() const { return files::names_in(dir); }

  // Replaces the file with text; what fwrite and fclose said, and why.
  static std::string replace(const std::string& name, const std::string& text) {
    dos::Stream* s = dos::fopen(name.c_str(), "wt+");
    if (s == nullptr) return std::string("open: ") + dos::file_error();
    std::size_t written = dos::fwrite(text.data(), text.size(), 1, s);
    if (dos::fclose(s) != 0) return std::string("close: ") + dos::file_error();
    return written == 1 ? "ok" : "short write reported as success";
  }

  fs::path dir;
  std::string file;

 private:
  dos::FileCalls system_{};
};

}  // namespace textfile_test
