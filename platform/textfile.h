// The C run-time's text-mode file stream, as the answer file needs it:
// every 0x0A written as 0x0D 0x0A, every other byte unchanged.
//
// A file opened for writing is replaced whole or not at all: the text goes to
// a new temporary file beside it, name.XXXXXX, which fclose syncs and renames
// over the old one. Until then, and whatever fails, the old file stays as it
// was. Where the folder refuses the new file but the old one is a regular
// file that may be written (a folder that takes no new file, a sticky one,
// an append-only one, where no file made could be removed again), the text
// goes into the old file itself instead, without that promise: a failure
// then says that the file is damaged. On
// POSIX, from fopen to fclose the signals that would end the program are
// held back (platform/posix/signalhold.h), so that no temporary file stays
// behind; on Windows nothing can cut the write short but the system. The
// sequence is platform/textfile.cpp, the system's calls platform/filecalls.h.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dos {

struct Stream;

// Opens name for writing; mode "w" or "w+" with an optional "t" or "b".
// nullptr when it cannot be created: name is a directory, a FIFO or a device,
// a file that may not be written (on Windows, a read-only one), or the
// directory takes no new file and there is no file to write in place. A
// symbolic link is replaced itself, never followed nor written in place.
Stream* fopen(const char* name, const char* mode);

// Writes count items of size bytes in text mode; returns the items written whole.
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* stream);

// Puts the text in the file's place: 0 when it is there, its every byte on
// the disk; EOF otherwise. The temporary file is gone either way; after a
// failure the old file is untouched, unless it was being written in place.
int fclose(Stream* stream);

// Gives up a stream before its fclose, where that leaves the old file as it
// was: the temporary file is removed and true returned. False, the stream
// still open, when the text goes into the old file itself, which fopen has
// emptied already: only its fclose can put a text back.
bool fdiscard(Stream* stream);

// Why the last fopen or fclose failed, in the system's words ("Is a
// directory"), and where the folder refused, saying so.
const char* file_error();

// After an fclose that gave 0: empty, or why the disk has not confirmed the
// new file's place (the sync of the folder failed after the rename). The new
// text is in place then, but may not outlast a crash of the system.
const char* file_unconfirmed();

}  // namespace dos
