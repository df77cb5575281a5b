/*
 * Finds the lowest row with text on the active page and writes the rows down to it to a
 * descriptor, one line at a time from a stack buffer.
 */
#include "platform/terminal/keep_screen.h"

#include "platform/terminal/render_row.h"
#include "platform/write_all.h"

namespace pc {

int last_text_row(const Video& video) {
  const auto& page = video.cells[video.active_page % kPages];
  char line[kRenderedRowBytes];
  for (int r = kRows - 1; r >= 0; --r) {
    if (render_row(page[r], video.cols, false, line) > 0) return r;
  }
  return -1;
}

void keep_screen(const Video& video, bool utf8, int fd) {
  const auto& page = video.cells[video.active_page % kPages];
  char line[kRenderedRowBytes + 1];
  // -1 for a blank page, so the loop writes nothing.
  int last = last_text_row(video);
  for (int r = 0; r <= last; ++r) {
    std::size_t n = render_row(page[r], video.cols, utf8, line);
    line[n] = '\n';
    if (!write_all(fd, line, n + 1)) return;
  }
}

}  // namespace pc
