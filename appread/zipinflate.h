// The deflated entries of an archive inflated by one zlib stream, reset
// from entry to entry: a stream (and its 32 KiB window) made anew for each
// would be most of the reading over an archive of many small answer files.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "appread/zipformat.h"

namespace zip {

class inflater {
 public:
  inflater();
  ~inflater();
  inflater(const inflater&) = delete;
  inflater& operator=(const inflater&) = delete;

  enum class ending {
    whole,    // the stream ended
    full,     // room ran out first
    cut,      // the data ended before the stream did
    damaged,  // zlib found no deflate stream
  };

  // Inflates the size bytes of deflated data at offset of the file into
  // room bytes at out: the bytes made go to got. Reads no further than the
  // data, so that a stream cut short ends as surely as a whole one.
  ending inflate(window& file, long long offset, std::uint64_t size, char* out, std::size_t room, std::size_t& got);

 private:
  z_stream stream_{};
};

}  // namespace zip
