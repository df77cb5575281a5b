// The system's calls that the replacement of a text file is made of
// (platform/textfile.cpp): one table, filled by each OS half
// (posix/filecalls.cpp, windows/filecalls.cpp). A test puts a failing call
// in the table's place of one, to see each step of the sequence fail, and
// puts the system's back.
//
// Each call gives 0 on success or the errno value of its failure, or one
// of two of its own.
#pragma once

#include <cstddef>

namespace dos {

// A name that is no regular file: a FIFO, a device ("Not a regular file").
inline constexpr int kNotRegular = -1;
// A file that may not be written refuses itself, where the system would
// give EACCES for the folder's refusal too ("Permission denied").
inline constexpr int kWriteProtected = -2;
// A folder whose entries may be added but never renamed nor removed (Linux's
// append-only attribute): a temporary file made there would stay behind.
inline constexpr int kAppendOnlyFolder = -3;

// What stands at a name before it is replaced.
struct OldFile {
  bool regular = false;  // a regular file (not a link to one), which may be written in place
  int mode = -1;         // its permission bits, which the new file takes; -1 where none are kept
};

struct FileCalls {
  // Whether name may be replaced: nothing there, a link, or a regular file
  // that may be written; a directory, a FIFO, a device or a write-protected
  // file is refused, and so is a file that the system keeps from being
  // replaced or emptied (append-only, immutable: EPERM).
  int (*examine)(const char* name, OldFile* old);
  // Creates path, a new file and never an old one, with the old file's mode;
  // kAppendOnlyFolder, creating nothing, where it could not be removed again.
  int (*create)(const char* path, const OldFile& old, int* fd);
  // Opens name, a regular file and never a link, for writing, and empties it.
  int (*open_in_place)(const char* name, int* fd);
  // Writes some of bytes, at least one, and says how many.
  int (*write)(int fd, const char* bytes, std::size_t size, std::size_t* written);
  int (*sync)(int fd);  // the file's text on the disk
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);  // from takes to's place
  int (*sync_folder)(const char* name);             // the folder holding name, with its entries, on the disk
  void (*remove)(const char* path);
  // From fopen to fclose: hold back the signals that would end the program,
  // and put them back (nothing to do where no signal can cut the write).
  void (*hold)();
  void (*release)();
  // A number that differs from run to run, for the temporary file's name.
  unsigned long (*seed)();
};

extern FileCalls filecalls;

}  // namespace dos
