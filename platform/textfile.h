// The C run-time's text-mode file stream, as the answer file needs it:
// every 0x0A written as 0x0D 0x0A, every other byte unchanged.
//
// A file opened for writing is replaced whole or not at all: the text goes to
// a new temporary file in the same directory, which fclose syncs and renames
// over the old one. Until then, and whatever fails, the old file stays as it
// was. On POSIX, from fopen to fclose the signals that would end the program
// are held back (platform/posix/signalhold.h), so that no temporary file
// stays behind; on Windows nothing can cut the write short but the system
// (platform/windows/textfile_replace.cpp). Each platform's textfile_replace.cpp
// has fopen and fclose; platform/textfile.cpp has the rest.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dos {

struct Stream;

// Opens name for writing; mode "w" or "w+" with an optional "t" or "b".
// nullptr when it cannot be created: name is a directory, a FIFO or a device,
// a file that may not be written (on Windows, a read-only one), or the
// directory takes no new file. A symbolic link is replaced itself, never
// followed.
Stream* fopen(const char* name, const char* mode);

// Writes count items of size bytes in text mode; returns the items written whole.
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* stream);

// Puts the text in the file's place: 0 when every byte reached the disk, EOF
// otherwise. The temporary file is gone either way; after a failure the old
// file is untouched, unless only the sync of the directory failed, after the
// rename, when the new file may not last a crash.
int fclose(Stream* stream);

// Why the last fopen or fclose failed, in the system's words ("Is a directory").
const char* file_error();

}  // namespace dos
