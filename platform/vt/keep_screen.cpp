#include "platform/vt/keep_screen.h"

#include "platform/vt/render_row.h"

namespace pc {

namespace {

// Each kept row, ended with '\n', to `take` (which returns false to stop),
// from a buffer on the stack: the fatal-signal path allocates nothing.
template <typename Take>
void kept_rows(const Video& video, const Charset& charset, Take take) {
  const auto& page = video.cells[video.active_page % kPages];
  char line[kRenderedRowBytes + 1];
  int last = last_text_row(video);
  for (int r = 0; r <= last; ++r) {
    std::size_t n = render_row(page[r], video.cols, charset, line);
    line[n] = '\n';
    if (!take(line, n + 1)) return;
  }
}

}  // namespace

int last_text_row(const Video& video) {
  const auto& page = video.cells[video.active_page % kPages];
  char line[kRenderedRowBytes];
  for (int r = kRows - 1; r >= 0; --r) {
    if (render_row(page[r], video.cols, Charset::ascii(), line) > 0) return r;
  }
  return -1;
}

std::string kept_screen(const Video& video, const Charset& charset) {
  std::string out;
  kept_rows(video, charset, [&](const char* line, std::size_t n) {
    out.append(line, n);
    return true;
  });
  return out;
}

void keep_screen(const Video& video, const Charset& charset, int fd, KeptWrite write) {
  kept_rows(video, charset, [&](const char* line, std::size_t n) { return write(fd, line, n); });
}

}  // namespace pc
