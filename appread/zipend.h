// Where an archive's central directory lies, as its end records say, found
// from the back of the file as unzip finds it (zipend.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace zip {

struct directory {
  long long start = 0, size = 0;  // in the file
  std::uint64_t entries = 0;
  // What every offset of the records is to be moved on by: the bytes in
  // front of an archive whose offsets do not count them (a program before
  // it, as `cat stub app.zip` leaves it); 0 for any other.
  long long prefix = 0;
};

enum class found { directory, no_end_record, damaged };

// The end record (and the zip64 ones it points to) of the file open on fd,
// of size bytes, its claims checked against the file before any entry is
// read: what they claim must fit where they say it lies. why says what
// does not, for damaged.
found find_directory(int fd, long long size, directory& dir, std::string& why);

}  // namespace zip
