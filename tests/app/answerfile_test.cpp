#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/app_test.h"
#include "tests/support/child.h"

namespace {

namespace fs = std::filesystem;

std::string file_text(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AnswerFile : public AppTest {
 protected:
  static std::set<std::string> names() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(".")) out.insert(e.path().filename().string());
    return out;
  }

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
  EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});  // no app.txt, no temporary file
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

TEST_F(AnswerFile, AnExistingFileIsReplacedKeepingItsMode) {
  std::ofstream("APP.TXT") << std::string(5000, 'x');
  fs::permissions("APP.TXT", fs::perms::owner_read | fs::perms::owner_write);
  confirm();
  EXPECT_EQ(fs::status("APP.TXT").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(answer_file().size(), 393u);
  EXPECT_EQ(answer_file().find('x'), std::string::npos);
}

// What stays in place of APP.TXT when it is no file, and why it is refused.
struct NoFile {
  const char* name;
  void (*make)();
  bool (*untouched)();
  const char* reason;
};

class AnswerFileNoFile : public AnswerFile, public ::testing::WithParamInterface<NoFile> {};

TEST_P(AnswerFileNoFile, IsNotTouchedAndEndsTheRunWithTheOpenErrorAndNoKeyWait) {
  GetParam().make();
  host.type("qy");  // no key after the answer: none is awaited
  screen5();
  EXPECT_EQ(host.stderr_text,
            std::string("Error opening file APP.TXT\nappgen: APP.TXT: ") + GetParam().reason + "\n");
  EXPECT_EQ(appstatus, 1);
  EXPECT_EQ(loop, 1);
  EXPECT_EQ(pc::row_text(24).find("press any key to exit"), std::string::npos);
  EXPECT_TRUE(GetParam().untouched());
  EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnswerFileNoFile,
    ::testing::Values(
        NoFile{"Directory",
               [] {
                 fs::create_directory("APP.TXT");
                 std::ofstream("APP.TXT/inside") << "kept";
               },
               [] { return fs::is_directory("APP.TXT") && file_text("APP.TXT/inside") == "kept"; },
               "Is a directory"},
        NoFile{"Fifo", [] { ASSERT_EQ(::mkfifo("APP.TXT", 0644), 0); },
               [] { return fs::is_fifo("APP.TXT"); }, "Not a regular file"}),
    [](const ::testing::TestParamInfo<NoFile>& info) { return std::string(info.param.name); });

TEST_F(AnswerFile, ASymbolicLinkIsReplacedByTheFileAndItsTargetKept) {
  std::ofstream("elsewhere") << "kept";
  fs::create_symlink("elsewhere", "APP.TXT");
  confirm();
  EXPECT_EQ(appstatus, 0);
  EXPECT_FALSE(fs::is_symlink("APP.TXT"));
  EXPECT_EQ(answer_file(), record());
  EXPECT_EQ(file_text("elsewhere"), "kept");
}

// A file size limit as `ulimit -f` sets it, in a child: the write fails and
// is reported, never as success, and the earlier application stays whole.
TEST_F(AnswerFile, AFailedWriteIsReportedNeverAsSuccessAndTheOldFileStays) {
  const std::string old_file("an earlier\r\n\0application", 24);
  std::ofstream("APP.TXT", std::ios::binary) << old_file;
  child::Result r = child::run([&] {
    child::limit_file_size(100);
    host.type("qy");
    screen5();
    bool exit_shown = false;
    for (int row = 0; row < pc::kRows; ++row)
      exit_shown = exit_shown || pc::row_text(row).find("press any key to exit") != std::string::npos;
    return "status " + std::to_string(appstatus) + (exit_shown ? ", exit key awaited" : "") + "\n" +
           host.stderr_text;
  });
  EXPECT_TRUE(r.exited()) << "status " << r.status;
  EXPECT_EQ(r.said, "status 1\nError writing file APP.TXT\nappgen: APP.TXT: File too large\n");
  EXPECT_EQ(answer_file(), old_file);
  EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});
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
