#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/app_test.h"

namespace {

namespace fs = std::filesystem;

class AnswerFile : public AppTest {
 protected:
  // Closing screen, review answered Y, and the key after the file is written.
  void confirm() {
    host.type("qy");
    host.press(bios::kEnter);
    screen5();
  }
};

TEST_F(AnswerFile, AnEmptyRecordIsWrittenWithDelimitersAsItsOnlyText) {
  confirm();
  EXPECT_EQ(appstatus, 0);
  EXPECT_EQ(host.keys_left(), 0u);
  std::string file = answer_file();
  ASSERT_EQ(file.size(), 393u);
  for (const infofield& f : infofields) {
    std::string expected(f.width, '\0');
    if (f.delimited) expected[0] = ',';
    EXPECT_EQ(file.substr(f.offset, f.width), expected) << f.name;
  }
  EXPECT_FALSE(fs::exists("app.txt") && !fs::equivalent("app.txt", "APP.TXT"));
  EXPECT_TRUE(host.stderr_text.empty());
}

TEST_F(AnswerFile, TheRecordGoesOutByteForByteWithLineFeedsInTextMode) {
  std::strcpy(info.BBSName, "The \"Quill\", BBS");
  std::strcpy(info.City, "a\nb");
  info.City[10] = 'T';  // a tail behind the terminator goes out too
  std::strcpy(info.Zip, "\x81\xE1");
  std::strcpy(info.HUB, "Node");
  confirm();
  std::string expected = record();
  std::string file = answer_file();
  ASSERT_EQ(file.size(), 394u);
  std::size_t lf = expected.find('\n');
  expected.replace(lf, 1, "\r\n");
  EXPECT_EQ(file, expected);
  EXPECT_EQ(file.substr(0, 18), std::string("The \"Quill\", BBS,\0", 18));
}

TEST_F(AnswerFile, AnExistingFileIsReplaced) {
  std::ofstream("APP.TXT") << std::string(5000, 'x');
  confirm();
  EXPECT_EQ(answer_file().size(), 393u);
  EXPECT_EQ(answer_file().find('x'), std::string::npos);
}

TEST_F(AnswerFile, AFailedOpenIsReportedAndEndsTheRunWithoutAKeyWait) {
  fs::create_directory("APP.TXT");
  host.type("qy");  // no key after the answer: none is awaited
  screen5();
  EXPECT_EQ(host.stderr_text, "Error opening file APP.TXT");
  EXPECT_EQ(appstatus, 1);
  EXPECT_EQ(loop, 1);
  EXPECT_EQ(pc::row_text(24).find("press any key to exit"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("APP.TXT"));
  EXPECT_TRUE(fs::is_empty("APP.TXT"));
}

TEST_F(AnswerFile, TheRunEndsWithTheFileStatus) {
  fs::create_directory("APP.TXT");
  host.type("w");  // welcome
  type_empty_entry_screens();
  type_regional_hub();
  host.type("qy");  // closing, review
  EXPECT_EQ(appmain(), 1);
  EXPECT_EQ(host.keys_left(), 0u);
}

}  // namespace
