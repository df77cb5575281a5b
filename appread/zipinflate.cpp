/*
 * Inflates deflate data into the caller's buffer with one z_stream, reset for a new entry and fed
 * pieces of the file from a window.
 */
#include "appread/zipinflate.h"

#include <new>

namespace zip {

inflater::inflater() {
  // Negative window bits select raw deflate, without the zlib header and checksum, which ZIP
  // entries lack.
  if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
}

inflater::~inflater() { inflateEnd(&stream_); }

inflater::ending inflater::inflate(window& file, long long offset, std::uint64_t size, char* out, std::size_t room,
                                   std::size_t& got) {
  inflateReset(&stream_);
  stream_.next_in = nullptr;
  stream_.avail_in = 0;
  stream_.next_out = reinterpret_cast<Bytef*>(out);
  stream_.avail_out = static_cast<uInt>(room);
  got = 0;
  for (;;) {
    // next_in points into the window's buffer, which another at() may overwrite, so a refill waits
    // until zlib has taken it all.
    if (stream_.avail_in == 0) {
      if (size == 0) return ending::cut;
      std::string_view piece = file.at(offset, size < kWindow ? static_cast<std::size_t>(size) : kWindow);
      if (piece.empty()) return ending::cut;
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
      stream_.avail_in = static_cast<uInt>(piece.size());
      offset += static_cast<long long>(piece.size());
      size -= piece.size();
    }
    int status = ::inflate(&stream_, Z_NO_FLUSH);
    got = room - stream_.avail_out;
    // Tested before the room, so a stream ending just as out fills is whole.
    if (status == Z_STREAM_END) return ending::whole;
    if (stream_.avail_out == 0) return ending::full;
    // Z_BUF_ERROR with room left: all input taken, more wanted.
    if (status != Z_OK && status != Z_BUF_ERROR) return ending::damaged;
  }
}

}  // namespace zip
