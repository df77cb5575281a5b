#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "tests/platform/textfile_test.h"
#include "tests/support/cases.h"

namespace {

using namespace textfile_test;

TEST_F(TextFile, LineFeedsBecomeCarriageReturnLineFeedAndNothingElseChanges) {
  const std::string data("a\nb\0\r\n\xff", 7);
  EXPECT_EQ(replace(file, data), "ok");
  EXPECT_EQ(read(file), std::string("a\r\nb\0\r\r\n\xff", 9));
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

TEST_F(TextFile, AnExistingFileIsReplacedWholeOnlyWhenClosed) {
  std::ofstream(file) << std::string(1000, 'x');
  dos::Stream* s = dos::fopen(file.c_str(), "wt+");
  ASSERT_NE(s, nullptr);
  dos::fwrite("ok", 2, 1, s);
  EXPECT_EQ(read(file), std::string(1000, 'x'));
  EXPECT_EQ(dos::fclose(s), 0);
  EXPECT_EQ(read(file), "ok");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

TEST_F(TextFile, AFolderOrAMissingDirectoryGivesTheOpenError) {
  fs::create_directory(file);
  std::ofstream(fs::path(file) / "inside") << "kept";
  EXPECT_EQ(replace(file, "new"), "open: Is a directory");
  EXPECT_EQ(read(fs::path(file) / "inside"), "kept");
  EXPECT_EQ(replace((dir / "missing" / "f").string(), "new"), "open: No such file or directory");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

}  // namespace

namespace {

using namespace textfile_test;

const dos::FileCalls kSystem = dos::filecalls;

// Calls that fail with error, to take the place of the system's.
template <int error>
int fail_create(const char*, const dos::OldFile&, int*) {
  return error;
}
template <int error>
int fail_open_in_place(const char*, int*) {
  return error;
}
template <int error>
int fail_write(int, const char*, std::size_t, std::size_t*) {
  return error;
}
template <int error>
int fail_sync(int) {
  return error;
}
// The descriptor is closed all the same, as the system closes it after
// most failures of close.
template <int error>
int fail_close(int fd) {
  kSystem.close(fd);
  return error;
}
template <int error>
int fail_rename(const char*, const char*) {
  return error;
}
template <int error>
int fail_on_name(const char*) {
  return error;
}

// What a replacement said, step by step: the open's failure, or whether
// fwrite took the text whole and what fclose said.
struct Said {
  Said(std::string open_ = "", std::string fwrite_ = "", std::string fclose_ = "", std::string unconfirmed_ = "")
      : open(std::move(open_)), fwrite(std::move(fwrite_)), fclose(std::move(fclose_)),
        unconfirmed(std::move(unconfirmed_)) {}
  std::string open, fwrite, fclose, unconfirmed;
  bool operator==(const Said&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Said& s) {
  return out << "{open \"" << s.open << "\", fwrite " << s.fwrite << ", fclose \"" << s.fclose
             << "\", unconfirmed \"" << s.unconfirmed << "\"}";
}

Said replace_with(const std::string& name, const std::string& text) {
  Said said;
  dos::Stream* s = dos::fopen(name.c_str(), "wt+");
  if (s == nullptr) {
    said.open = dos::file_error();
    return said;
  }
  said.fwrite = dos::fwrite(text.data(), text.size(), 1, s) == 1 ? "whole" : "short";
  said.fclose = dos::fclose(s) == 0 ? "ok" : dos::file_error();
  said.unconfirmed = dos::file_unconfirmed();
  return said;
}

// One step of the replacement failing: what it says, and what is left.
struct StepFailure {
  const char* name;  // the step
  void (*fail)(dos::FileCalls&);
  std::size_t size;  // of the text: more than a piece goes out in fwrite, less at fclose
  Said said;
  bool replaced;  // the new text in place; otherwise the old one kept
};

class TextFileStepFailure : public TextFile, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(TextFileStepFailure, GivesItsReasonAndLeavesTheOldFileOrTheNewOneAndNoTemporaryFile) {
  const std::string old_text("old\r\n\0text", 10);
  std::ofstream(file, std::ios::binary) << old_text;
  GetParam().fail(dos::filecalls);
  const std::string text(GetParam().size, 'n');
  EXPECT_EQ(replace_with(file, text), GetParam().said);
  EXPECT_EQ(read(file), GetParam().replaced ? text : old_text);
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

const std::string kIO = std::strerror(EIO), kNoSpace = std::strerror(ENOSPC);

INSTANTIATE_TEST_SUITE_P(
    Steps, TextFileStepFailure,
    ::testing::Values(
        StepFailure{"Create", [](dos::FileCalls& c) { c.create = fail_create<ENOSPC>; }, 10, {kNoSpace}, false},
        StepFailure{"Write", [](dos::FileCalls& c) { c.write = fail_write<ENOSPC>; }, 100000,
                    {"", "short", kNoSpace}, false},
        StepFailure{"Flush", [](dos::FileCalls& c) { c.write = fail_write<ENOSPC>; }, 10,
                    {"", "whole", kNoSpace}, false},
        StepFailure{"SyncOfTheFile", [](dos::FileCalls& c) { c.sync = fail_sync<EIO>; }, 10,
                    {"", "whole", kIO}, false},
        StepFailure{"Close", [](dos::FileCalls& c) { c.close = fail_close<EIO>; }, 10,
                    {"", "whole", kIO}, false},
        StepFailure{"Rename", [](dos::FileCalls& c) { c.rename = fail_rename<EIO>; }, 10, {"", "whole", kIO},
                    false},
        // After the rename the new text is in place: no failure, but the
        // disk's silence is said.
        StepFailure{"SyncOfTheFolder", [](dos::FileCalls& c) { c.sync_folder = fail_on_name<EIO>; }, 10,
                    {"", "whole", "ok", kIO}, true}),
    CaseName());

// The folder refuses the new file, at its creation or at the rename, for
// each reason that a folder gives: the text goes into the old file itself.
TEST_F(TextFile, WhereTheFolderRefusesTheNewFileTheTextGoesIntoTheOldOne) {
  for (int refusal : {EACCES, EPERM, EROFS}) {
    for (bool at_rename : {false, true}) {
      SCOPED_TRACE(std::string(std::strerror(refusal)) + (at_rename ? " at the rename" : " at the creation"));
      std::ofstream(file, std::ios::binary) << std::string(5000, 'o');
      dos::filecalls.create = kSystem.create;
      dos::filecalls.rename = kSystem.rename;
      if (at_rename) {
        dos::filecalls.rename = refusal == EACCES ? fail_rename<EACCES>
                                : refusal == EPERM ? fail_rename<EPERM>
                                                   : fail_rename<EROFS>;
      } else {
        dos::filecalls.create = refusal == EACCES ? fail_create<EACCES>
                                : refusal == EPERM ? fail_create<EPERM>
                                                   : fail_create<EROFS>;
      }
      EXPECT_EQ(replace_with(file, "a\nb"), (Said{"", "whole", "ok"}));
      EXPECT_EQ(read(file), "a\r\nb");
      EXPECT_EQ(names(), std::set<std::string>{"f"});
    }
  }
}

// Where the folder refuses the new file and there is no old one to write in
// place, or it refuses that too, the message names which refused.
TEST_F(TextFile, WhereTheFolderAndTheFileRefuseTheMessageNamesWhich) {
  const std::string denied = std::strerror(EACCES);
  dos::filecalls.create = fail_create<EACCES>;
  EXPECT_EQ(replace_with(file, "new"), (Said{"the directory takes no new file: " + denied}));
  EXPECT_EQ(names(), std::set<std::string>{});

  std::ofstream(file) << "old";
  dos::filecalls.open_in_place = fail_open_in_place<EROFS>;
  EXPECT_EQ(replace_with(file, "new"),
            (Said{"the directory takes no new file: " + denied + "; nor can it be written in place: " +
                  std::string(std::strerror(EROFS))}));
  EXPECT_EQ(read(file), "old");

  // The folder took the new file; the old one's place refused it.
  dos::filecalls.create = kSystem.create;
  dos::filecalls.rename = fail_rename<EPERM>;
  EXPECT_EQ(replace_with(file, "new"),
            (Said{"", "whole",
                  "the file cannot be replaced: " + std::string(std::strerror(EPERM)) +
                      "; nor can it be written in place: " + std::string(std::strerror(EROFS))}));
  EXPECT_EQ(read(file), "old");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

// In place there is no old file to keep: a write, sync or close that fails
// leaves the file as far as it got, and says that what it held is lost.
TEST_F(TextFile, AFailedWriteInPlaceIsReportedAsTheFileDamaged) {
  const std::string lost = "; " + file + " was being written in place, so it is damaged and what it held is lost";
  for (bool at_rename : {false, true}) {
    SCOPED_TRACE(at_rename ? "the rename refused" : "the creation refused");
    dos::filecalls = kSystem;
    if (at_rename)
      dos::filecalls.rename = fail_rename<EPERM>;
    else
      dos::filecalls.create = fail_create<EACCES>;
    std::ofstream(file) << "old";
    dos::filecalls.write = fail_write<ENOSPC>;
    if (at_rename) {
      // The temporary file takes the text; the write in place fails.
      dos::filecalls.write = kSystem.write;
      dos::filecalls.open_in_place = [](const char* name, int* fd) {
        int error = kSystem.open_in_place(name, fd);
        dos::filecalls.write = fail_write<ENOSPC>;
        return error;
      };
    }
    EXPECT_EQ(replace_with(file, "new"), (Said{"", "whole", kNoSpace + lost}));
    EXPECT_EQ(read(file), "");
    EXPECT_EQ(names(), std::set<std::string>{"f"});
  }
  // A close that fails (NFS, a quota) after the text went in.
  dos::filecalls = kSystem;
  dos::filecalls.create = fail_create<EACCES>;
  dos::filecalls.close = fail_close<EIO>;
  std::ofstream(file) << "old";
  EXPECT_EQ(replace_with(file, "new"), (Said{"", "whole", kIO + lost}));
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

}  // namespace
