/*
 * Serves small reads of a file from one buffer, refilled from the asked offset when the wanted
 * bytes are not all in it.
 */
#include <cerrno>

#include "appread/read_at.h"
#include "appread/zipformat.h"

namespace zip {

window::window(int fd, long long end) : fd_(fd), end_(end), bytes_(std::make_unique_for_overwrite<char[]>(kWindow)) {}

// The view points into the buffer and holds only until a later call refills it.
std::string_view window::at(long long offset, std::size_t want) {
  if (offset < 0 || offset >= end_) return {};
  if (static_cast<long long>(want) > end_ - offset) want = static_cast<std::size_t>(end_ - offset);
  // With bytes 0 to 262,143 held, 46 bytes at 262,100 would end at 262,146, so the window is read
  // anew from 262,100.
  if (offset < from_ || offset + static_cast<long long>(want) > from_ + static_cast<long long>(held_)) {
    long long size = end_ - offset < static_cast<long long>(kWindow) ? end_ - offset : kWindow;
    long long n = read_at(fd_, bytes_.get(), static_cast<std::size_t>(size), offset);
    if (n < 0) throw read_failed{errno};
    from_ = offset;
    held_ = static_cast<std::size_t>(n);
  }
  auto start = static_cast<std::size_t>(offset - from_);
  std::size_t left = held_ - start;  // short of want only where the file was shorter than its size said
  return {bytes_.get() + start, want < left ? want : left};
}

}  // namespace zip
