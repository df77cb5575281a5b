#include <cerrno>
#include <cstring>
#include <string>

#include "platform/filecalls.h"
#include "tests/app/answerfile_test.h"
#include "tests/support/cases.h"

namespace {

using namespace answerfile_test;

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
    Folder, AnswerFileNoFile,
    ::testing::Values(NoFile{"Directory",
                             [] {
                               fs::create_directory("APP.TXT");
                               std::ofstream("APP.TXT/inside") << "kept";
                             },
                             [] { return fs::is_directory("APP.TXT") && files::read("APP.TXT/inside") == "kept"; },
                             "Is a directory"}),
    CaseName());

// The disk does not confirm the folder after the rename (its sync fails, made
// so through the table of the system's calls): APP.TXT holds the answers, the
// message says so, and the run ends as after any write, with status 0.
TEST_F(AnswerFile, AFolderThatTheDiskDoesNotConfirmIsSaidAndTheRunEndsWell) {
  std::ofstream("APP.TXT") << "an earlier application";
  struct Swapped {
    dos::FileCalls system = dos::filecalls;
    ~Swapped() { dos::filecalls = system; }
  } swapped;
  dos::filecalls.sync_folder = [](const char*) { return EIO; };
  confirm();
  EXPECT_EQ(appstatus, 0);
  EXPECT_EQ(host.keys_left(), 0u);  // the key after "press any key to exit..."
  EXPECT_EQ(host.stderr_text, "APP.TXT is in place, but the disk has not confirmed it\nappgen: APP.TXT: " +
                                  std::string(std::strerror(EIO)) + "\n");
  EXPECT_EQ(answer_file(), record());
  EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});
}

// A write that fails where the disk or the file system tells of it only late
// (the close, on NFS or over a quota), or into the old file itself (the
// folder took no new file): reported as the failure it is, status 1, and the
// old file kept or said to be lost.
TEST_F(AnswerFile, AFailedCloseOrWriteInPlaceIsReportedAsAFailure) {
  struct Late {
    const char* name;
    void (*fail)(dos::FileCalls&);
    std::string reason;
    bool old_kept;
  };
  static const dos::FileCalls system = dos::filecalls;
  const Late cases[] = {
      {"close", [](dos::FileCalls& c) { c.close = [](int fd) { system.close(fd); return EIO; }; },
       std::strerror(EIO), true},
      {"write in place",
       [](dos::FileCalls& c) {
         c.create = [](const char*, const dos::OldFile&, int*) { return EACCES; };
         c.write = [](int, const char*, std::size_t, std::size_t*) { return ENOSPC; };
       },
       std::string(std::strerror(ENOSPC)) +
           "; APP.TXT was being written in place, so it is damaged and what it held is lost",
       false},
  };
  for (const Late& l : cases) {
    SCOPED_TRACE(l.name);
    std::ofstream("APP.TXT") << "an earlier application";
    host.stderr_text.clear();
    l.fail(dos::filecalls);
    host.type("qy");  // no key after: none is awaited
    screen5();
    dos::filecalls = system;
    EXPECT_EQ(appstatus, 1);
    EXPECT_EQ(host.stderr_text, "Error writing file APP.TXT\nappgen: APP.TXT: " + l.reason + "\n");
    EXPECT_EQ(answer_file(), l.old_kept ? "an earlier application" : "");
    EXPECT_EQ(pc::row_text(24).find("press any key to exit"), std::string::npos);
    EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});
  }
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
