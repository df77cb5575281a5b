#include "platform/terminal/keep_screen.h"

#include "platform/terminal/render_row.h"
#include "platform/terminal/write_all.h"

namespace pc {

void keep_screen(const Video& video, bool utf8, int fd) {
  const auto& page = video.cells[video.active_page % kPages];
  char line[kRenderedRowBytes + 1];
  int last = -1;
  for (int r = 0; r < kRows; ++r) {
    if (render_row(page[r], video.cols, utf8, line) > 0) last = r;
  }
  for (int r = 0; r <= last; ++r) {
    std::size_t n = render_row(page[r], video.cols, utf8, line);
    line[n] = '\n';
    if (!write_all(fd, line, n + 1)) return;
  }
}

}  // namespace pc
