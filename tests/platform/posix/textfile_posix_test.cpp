// Replacing a text file where POSIX has its own: modes and the umask,
// symbolic links, FIFOs and devices, resource limits, mounts, permissions
// and signals.
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "tests/platform/textfile_test.h"
#include "tests/support/cases.h"
#include "tests/support/child.h"

namespace {

using namespace textfile_test;

TEST_F(TextFile, TheNewFileHasTheOldFilesModeOr0644LessTheUmask) {
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(replace(file, "new"), "ok");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  fs::remove(file);
  mode_t old_umask = ::umask(027);
  std::string result = replace(file, "new");
  ::umask(old_umask);
  ASSERT_EQ(result, "ok");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFile, ASymbolicLinkIsReplacedItselfAndItsTargetKept) {
  std::ofstream(dir / "target") << "target";
  fs::create_symlink("target", file);
  EXPECT_EQ(replace(file, "new"), "ok");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(read(file), "new");
  EXPECT_EQ(read(dir / "target"), "target");

  fs::remove(file);
  fs::create_symlink("/dev/full", file);  // a device behind the link is not written
  EXPECT_EQ(replace(file, "new"), "ok");
  EXPECT_EQ(read(file), "new");
  EXPECT_EQ(names(), (std::set<std::string>{"f", "target"}));
}

TEST_F(TextFile, AFifoOrADeviceIsNotTouchedAndGivesTheOpenError) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  EXPECT_EQ(replace(file, "new"), "open: Not a regular file");  // opening it would hang
  EXPECT_TRUE(fs::is_fifo(file));

  EXPECT_EQ(replace("/dev/null", "new"), "open: Not a regular file");
  EXPECT_EQ(names(), std::set<std::string>{"f"});
}

// The failures of a write, each in a child with the file's old text in place.
struct WriteFailure {
  const char* name;
  std::function<bool(const std::string& dir)> arrange;  // false: cannot be arranged here
  const char* reason;
};

class TextFileWriteFailure : public TextFile, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(TextFileWriteFailure, LeavesTheOldFileByteForByteAndNoTemporaryFile) {
  const std::string old_text("old\r\n\0text", 10);
  std::ofstream(file, std::ios::binary) << old_text;
  // The child looks at the directory itself: a small disk is mounted in its view only.
  child::Result r = child::run([&] {
    if (!GetParam().arrange(dir.string())) return std::string("skip");
    std::string said = replace(file, std::string(100000, 'n'));
    said += read(file) == old_text ? " | old text kept |" : " | old text changed |";
    for (const std::string& name : names()) said += " " + name;
    return said;
  });
  if (r.said == "skip") GTEST_SKIP() << GetParam().name << " cannot be arranged here";
  EXPECT_TRUE(r.exited()) << "status " << r.status;
  std::set<std::string> expected_names = {"f"};
  if (std::string(GetParam().name) == "FullDisk") expected_names.insert("fill");
  std::string listing;
  for (const std::string& name : expected_names) listing += " " + name;
  EXPECT_EQ(r.said, std::string("close: ") + GetParam().reason + " | old text kept |" + listing);
  EXPECT_EQ(read(file), old_text);
}

// A file system of 64 KiB over the directory, filled up to the file's old text.
bool fill_a_small_disk(const std::string& dir) {
  std::string old_text = read(dir + "/f");
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  std::ofstream(dir + "/f", std::ios::binary) << old_text;
  std::ofstream fill(dir + "/fill", std::ios::binary);
  while (fill << std::string(4096, 'f') && fill.flush()) {
  }
  fill.close();
  // Room for the directory entry of the temporary file, not for its text.
  fs::resize_file(dir + "/fill", fs::file_size(dir + "/fill") - 4096);
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, TextFileWriteFailure,
    ::testing::Values(
        WriteFailure{"FileSizeLimit",
                     [](const std::string&) {
                       child::limit_file_size(50000);
                       return true;
                     },
                     "File too large"},
        WriteFailure{"FullDisk", fill_a_small_disk, "No space left on device"}),
    CaseName());

// Permissions as an ordinary user meets them, in a child: where the tests
// run as root, as CI runs them, the child drops to nobody.
struct Permission {
  const char* name;
  mode_t folder;                           // the folder's mode
  bool folders_owner;                      // the ordinary user owns the folder
  void (*arrange)(const std::string& f);   // what stands at f
  const char* said;                        // what the replacement says
  const char* text;                        // f's text after it; nullptr: no f
  enum { kept, replaced, any } identity;   // f the same file as before, a new one, either
};

class TextFileAsOrdinaryUser : public TextFile, public ::testing::WithParamInterface<Permission> {};

ino_t inode(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_P(TextFileAsOrdinaryUser, TheFolderOrTheFileRefusesOrTheTextGoesIntoTheOldFile) {
  const Permission& p = GetParam();
  p.arrange(file);
  const ino_t before = inode(file);
  ASSERT_TRUE(!p.folders_owner || child::give_to_ordinary_user(dir.c_str()));
  ASSERT_EQ(::chmod(dir.c_str(), p.folder), 0);
  child::Result r = child::run([&] {
    if (!child::become_ordinary_user()) return std::string("not an ordinary user");
    return replace(file, "new");
  });
  ::chmod(dir.c_str(), 0700);
  EXPECT_TRUE(r.exited()) << "status " << r.status;
  EXPECT_EQ(r.said, p.said);
  if (p.text == nullptr) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  } else {
    EXPECT_EQ(read(file), p.text);
    if (p.identity != Permission::any) {
      EXPECT_EQ(inode(file) == before, p.identity == Permission::kept);
    }
  }
  std::set<std::string> left = names();
  left.erase("target");
  EXPECT_EQ(left, p.text == nullptr ? std::set<std::string>{} : std::set<std::string>{"f"});
}

void old_file(const std::string& f, fs::perms mode) {
  std::ofstream(f) << "old";
  fs::permissions(f, mode);
}

const fs::perms kAllMayWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
const fs::perms kNoneMayWrite = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileAsOrdinaryUser,
    ::testing::Values(
        // A folder that takes no new file, with an APP.TXT that anyone may
        // write: the text goes into it, as into the file of the same name on DOS.
        Permission{"NoNewFileInTheFolderButAFileToWrite", 0555, false,
                   [](const std::string& f) { old_file(f, kAllMayWrite); }, "ok", "new", Permission::kept},
        Permission{"NoNewFileInTheFolderAndNoFile", 0555, false, [](const std::string&) {},
                   "open: the directory takes no new file: Permission denied", nullptr, Permission::any},
        Permission{"NoNewFileInTheFolderAndAWriteProtectedFile", 0555, false,
                   [](const std::string& f) { old_file(f, kNoneMayWrite); }, "open: Permission denied", "old",
                   Permission::kept},
        // A link is never written through: its target stays as it was.
        Permission{"NoNewFileInTheFolderAndALink", 0555, false,
                   [](const std::string& f) {
                     old_file(fs::path(f).parent_path() / "target", kAllMayWrite);
                     fs::create_symlink("target", f);
                   },
                   "open: the directory takes no new file: Permission denied", "old", Permission::kept},
        Permission{"AWriteProtectedFileInTheUsersOwnFolder", 0755, true,
                   [](const std::string& f) { old_file(f, kNoneMayWrite); }, "open: Permission denied", "old",
                   Permission::kept},
        // A sticky folder lets only the file's owner replace it; another
        // user's file that anyone may write is written in place. (Where the
        // tests run as an ordinary user the file is that user's own.)
        Permission{"AnotherUsersFileInAStickyFolder", 01777, false,
                   [](const std::string& f) { old_file(f, kAllMayWrite); }, "ok", "new",
                   ::geteuid() == 0 ? Permission::kept : Permission::replaced}),
    CaseName());

// A signal that would end the program comes while the file is open: it ends
// the program only after the close, with the new file in its place, or with
// the old one when the write failed, and no temporary file either way.
TEST_F(TextFile, ASignalDuringTheWriteEndsTheProgramWithTheOldFileOrTheNewOne) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing write" : "good write");
    std::ofstream(file) << "old";
    child::Result r = child::run([&] {
      if (fails) child::limit_file_size(1000);
      dos::Stream* s = dos::fopen(file.c_str(), "wt+");
      if (s == nullptr) return std::string("open failed");
      ::kill(::getpid(), SIGTERM);
      ::kill(::getpid(), SIGINT);
      std::string text(5000, 'n');
      dos::fwrite(text.data(), text.size(), 1, s);
      dos::fclose(s);
      return std::string("not ended by the signal");
    });
    EXPECT_TRUE(r.signal() == SIGTERM || r.signal() == SIGINT) << r.said << " status " << r.status;
    EXPECT_EQ(read(file), fails ? "old" : std::string(5000, 'n'));
    EXPECT_EQ(names(), std::set<std::string>{"f"});
  }
}

// The system's own calls give the system's failures: a close or a sync of
// the folder that fails is never taken for done.
TEST_F(TextFile, TheSystemsCloseAndFolderSyncGiveTheirFailures) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(dos::filecalls.close(fd), 0);
  EXPECT_EQ(dos::filecalls.close(fd), EBADF);  // closed already
  EXPECT_EQ(dos::filecalls.sync_folder(file.c_str()), 0);
  EXPECT_EQ(dos::filecalls.sync_folder((dir / "missing" / "f").c_str()), ENOENT);
}

// The system's append-only attribute (chattr +a) on a path, set while it
// lives and cleared after, so that the scratch folder can go.
class AppendOnly {
 public:
  explicit AppendOnly(const std::string& path) : path_(path) { set_ = change(FS_APPEND_FL, 0); }
  ~AppendOnly() {
    if (set_) change(0, FS_APPEND_FL);
  }
  bool set() const { return set_; }

 private:
  bool change(int add, int remove) {
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = (flags | add) & ~remove;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::string path_;
  bool set_ = false;
};

// What refuses change, what stands there, and what the replacement says.
struct KeptFromChange {
  const char* name;
  bool folder;            // the folder append-only, else the file
  bool old_file;          // a file "old" stands there
  rlim_t file_size;       // the most a file may grow to in the child (0: no limit)
  std::string said;       // with {f} for the file's name
  bool file_left;         // f stands there after it, the same file as before
  std::string text;       // f's text then
};

class TextFileKeptFromChange : public TextFile, public ::testing::WithParamInterface<KeptFromChange> {};

// No temporary file may stay behind, as none could be removed from an
// append-only folder, and the reason is the system's, about what refused.
TEST_P(TextFileKeptFromChange, LeavesNoTemporaryFileAndGivesTheRefusalOfWhatRefused) {
  const KeptFromChange& k = GetParam();
  if (k.old_file) std::ofstream(file) << "old";
  const ino_t before = inode(file);
  AppendOnly attribute(k.folder ? dir.string() : file);
  if (!attribute.set()) GTEST_SKIP() << "this file system or user cannot set the append-only attribute";
  child::Result r = child::run([&] {
    if (k.file_size != 0) child::limit_file_size(k.file_size);
    std::string said = replace(file, std::string(3000, 'n'));
    for (const std::string& name : names()) said += " " + name;
    return said;
  });
  EXPECT_TRUE(r.exited()) << "status " << r.status;
  std::string said = k.said;
  if (std::size_t at = said.find("{f}"); at != std::string::npos) said.replace(at, 3, file);
  EXPECT_EQ(r.said, said + (k.file_left ? " f" : ""));
  if (k.file_left) {
    EXPECT_EQ(read(file), k.text);
    EXPECT_EQ(inode(file), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileKeptFromChange,
    ::testing::Values(
        KeptFromChange{"AppendOnlyFolderWithAFile", true, true, 0, "ok", true, std::string(3000, 'n')},
        KeptFromChange{"AppendOnlyFolderWithoutAFile", true, false, 0,
                       "open: the directory lets no file in it be renamed or removed", false, ""},
        KeptFromChange{"AppendOnlyFile", false, true, 0, std::string("open: ") + std::strerror(EPERM), true,
                       "old"},
        // The old text was emptied for the new: the failure says it is lost.
        KeptFromChange{"AFailedWriteInPlace", true, true, 1000,
                       "close: File too large; {f} was being written in place, so it is damaged and what it "
                       "held is lost",
                       true, std::string(1000, 'n')}),
    CaseName());

}  // namespace
