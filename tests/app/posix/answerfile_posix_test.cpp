// The answer file where POSIX has its own: the mode of the old file, a FIFO,
// a symbolic link, a file size limit and a folder that takes no new file.
#include <sys/stat.h>

#include <string>

#include "tests/app/answerfile_test.h"
#include "tests/support/cases.h"
#include "tests/support/child.h"

namespace {

using namespace answerfile_test;

TEST_F(AnswerFile, AnExistingFileIsReplacedKeepingItsMode) {
  std::ofstream("APP.TXT") << std::string(5000, 'x');
  fs::permissions("APP.TXT", fs::perms::owner_read | fs::perms::owner_write);
  confirm();
  EXPECT_EQ(fs::status("APP.TXT").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(answer_file().size(), 393u);
  EXPECT_EQ(answer_file().find('x'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Special, AnswerFileNoFile,
    ::testing::Values(NoFile{"Fifo", [] { ASSERT_EQ(::mkfifo("APP.TXT", 0644), 0); },
                             [] { return fs::is_fifo("APP.TXT"); }, "Not a regular file"}),
    CaseName());

TEST_F(AnswerFile, ASymbolicLinkIsReplacedByTheFileAndItsTargetKept) {
  std::ofstream("elsewhere") << "kept";
  fs::create_symlink("elsewhere", "APP.TXT");
  confirm();
  EXPECT_EQ(appstatus, 0);
  EXPECT_FALSE(fs::is_symlink("APP.TXT"));
  EXPECT_EQ(answer_file(), record());
  EXPECT_EQ(files::read("elsewhere"), "kept");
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

// A folder that takes no new file, with an APP.TXT that anyone may write, as
// an ordinary user (where the tests run as root, nobody, in a child): the
// answers go into APP.TXT itself and the run ends well.
TEST_F(AnswerFile, AFolderThatTakesNoNewFileGetsTheAnswersInTheOldFileItself) {
  std::ofstream("APP.TXT") << "an earlier application";
  fs::permissions("APP.TXT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  child::Result r = child::run([&] {
    if (!child::become_ordinary_user()) return std::string("not an ordinary user");
    confirm();
    return "status " + std::to_string(appstatus) + "\n" + host.stderr_text;
  });
  fs::permissions(".", fs::perms::owner_all);
  EXPECT_TRUE(r.exited()) << "status " << r.status;
  EXPECT_EQ(r.said, "status 0\n");
  comma();
  EXPECT_EQ(answer_file(), record());
  EXPECT_EQ(names(), std::set<std::string>{"APP.TXT"});
}

}  // namespace
