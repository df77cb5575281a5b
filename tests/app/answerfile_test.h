// The answer file's tests: a scratch directory with the form before its
// closing screen, and what may stand in place of APP.TXT.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/app_test.h"

namespace answerfile_test {

namespace fs = std::filesystem;

class AnswerFile : public AppTest {
 protected:
  static std::set<std::string> names() { return files::names_in("."); }

  // Closing screen, review answered Y, and the key after the file is written.
  void confirm() {
    host.type("qy");
    host.press(bios::kEnter);
    screen5();
  }
};

// What stays in place of APP.TXT when it is no file, and why it is refused.
struct NoFile {
  const char* name;
  void (*make)();
  bool (*untouched)();
  const char* reason;
};

class AnswerFileNoFile : public AnswerFile, public ::testing::WithParamInterface<NoFile> {};

}  // namespace answerfile_test
