/*
 * Checks how a text screen is turned into lines of plain text and written to a file descriptor.
 * Tests fill cells of a Video page, then either render one row into a buffer or let keep_screen
 * write the active page into a pipe that is read back. Trailing blanks and the rows after the last
 * text are expected to be left out, while blank rows above it are kept as empty lines.
 */
#include "platform/vt/keep_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/vt/render_row.h"

namespace {

using pc::Cell;
using pc::Video;

void put(Video& v, int page, int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    v.cells[page][row][col + static_cast<int>(i)].ch = static_cast<std::uint8_t>(text[i]);
}

std::string rendered(const Video& v, int row, bool utf8) {
  char out[pc::kRenderedRowBytes];
  // The length comes from render_row's result, not from a terminating zero.
  return std::string(out, pc::render_row(v.cells[v.active_page][row], v.cols, (utf8 ? pc::Charset() : pc::Charset::ascii()), out));
}

bool write_whole(int fd, const char* data, std::size_t size) {
  // A short write counts as a failure; it is not continued.
  return write(fd, data, size) == static_cast<ssize_t>(size);
}

// What keep_screen writes, read back through a pipe.
std::string kept(const Video& v, bool utf8) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // Nothing reads the pipe until this returns, so the whole output must fit in the pipe's buffer
  // or the write would block.
  pc::keep_screen(v, (utf8 ? pc::Charset() : pc::Charset::ascii()), fds[1], write_whole);
  // Must come before the reading: while a write end is open, read waits for more instead of
  // reporting the end.
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  return out;
}

TEST(RenderRow, GlyphsAsUtf8WithoutTheTrailingBlanks) {
  auto v = std::make_unique<Video>();
  put(*v, 0, 0, 2, "A\x01\xB3\xDB\x82 b");
  v->cells[0][0][20].ch = 0;  // a zero byte shows blank, and is trimmed like one
  EXPECT_EQ(rendered(*v, 0, true), "  A\u263a\u2502\u2588\u00e9 b");
  EXPECT_EQ(rendered(*v, 0, false), "  Ao|#e b");
  EXPECT_EQ(rendered(*v, 1, true), "");
}

TEST(RenderRow, AFullRowOfTheWidestGlyphsFits) {
  auto v = std::make_unique<Video>();
  for (int c = 0; c < pc::kMaxCols; ++c) v->cells[0][0][c].ch = 0xDB;  // three bytes in UTF-8
  std::string row = rendered(*v, 0, true);
  // Exactly the buffer's size, so three bytes for every column is the most a row can need.
  EXPECT_EQ(row.size(), pc::kRenderedRowBytes);
  v->cols = 40;
  EXPECT_EQ(rendered(*v, 0, true).size(), 3u * 40);
}

TEST(KeepScreen, TheActivePageDownToItsLastRowWithText) {
  auto v = std::make_unique<Video>();
  put(*v, 0, 0, 0, "page zero");
  put(*v, 1, 0, 0, "QuillMesh");
  put(*v, 1, 2, 4, "press any key...");
  // Spaces written after the text are trimmed like cells that were not touched.
  put(*v, 1, 2, 30, "   ");
  v->active_page = 1;
  EXPECT_EQ(kept(*v, true), "QuillMesh\n\n    press any key...\n");
  v->active_page = 0;
  EXPECT_EQ(kept(*v, true), "page zero\n");
}

TEST(KeepScreen, TheLastRowToo) {
  auto v = std::make_unique<Video>();
  put(*v, 0, 24, 0, "bottom");
  std::string out = kept(*v, false);
  // The 24 empty rows above give one line feed each.
  EXPECT_EQ(out, std::string(24, '\n') + "bottom\n");
}

TEST(KeepScreen, ABlankPageWritesNothing) {
  auto v = std::make_unique<Video>();
  EXPECT_EQ(kept(*v, true), "");
  EXPECT_EQ(pc::last_text_row(*v), -1);
}

TEST(KeepScreen, TheLastTextRowIsTheActivePages) {
  auto v = std::make_unique<Video>();
  put(*v, 0, 24, 79, "x");
  // A graphic character counts as text too.
  put(*v, 2, 7, 0, "\xDB");
  EXPECT_EQ(pc::last_text_row(*v), 24);
  v->active_page = 2;
  EXPECT_EQ(pc::last_text_row(*v), 7);
  v->active_page = 1;
  EXPECT_EQ(pc::last_text_row(*v), -1);
}

}  // namespace
