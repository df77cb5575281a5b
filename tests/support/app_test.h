// A fresh PC, an empty record and a scratch current directory for every test
// of the application form.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "tests/support/files.h"
#include "tests/support/pc_test.h"
#include "tests/support/scratch_dir.h"

// The screen text from 1-based column col of 1-based row row, as the console addresses it.
inline std::string at(int col, int row, std::size_t count) {
  return pc::row_text(row - 1).substr(static_cast<std::size_t>(col - 1), count);
}

class AppTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    std::memset(&info, 0, sizeof info);
    loop = 0;
    appstatus = 0;
    old_dir_ = std::filesystem::current_path();
    dir_ = scratch_dir("appgen");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    remove_scratch_dir(dir_);
  }

  // The keys of one pass through the entry screens with every answer left
  // empty: Enter in each field, then a key at the end of each screen.
  void type_empty_entry_screens() {
    host.type(std::string(7, '\r') + "k");  // screen2
    host.type(std::string(8, '\r') + "k");  // screen3
  }

  // The keys of the HUB type screen choosing 1, Regional HUB, which asks no HUB name.
  void type_regional_hub() { host.type("1\rk"); }

  // The answer file's bytes; empty when there is none.
  static std::string answer_file() { return files::read("APP.TXT"); }

  // The record's bytes as they stand.
  static std::string record() { return {reinterpret_cast<const char*>(&info), sizeof info}; }

 private:
  std::filesystem::path old_dir_, dir_;
};
