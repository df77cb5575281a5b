#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"

namespace dos {

namespace {

constexpr int kPage = 0;

pc::Video& v() { return pc::video(); }

void scroll_up() {
  pc::Video& vid = v();
  for (int r = 1; r < pc::kRows; ++r)
    for (int c = 0; c < vid.cols; ++c) vid.cells[kPage][r - 1][c] = vid.cells[kPage][r][c];
  for (int c = 0; c < vid.cols; ++c)
    vid.cells[kPage][pc::kRows - 1][c] = pc::Cell{' ', pc::machine().text_attr};
}

void line_feed() {
  pc::Video& vid = v();
  if (vid.row[kPage] + 1 >= pc::kRows) {
    scroll_up();
    vid.row[kPage] = pc::kRows - 1;
  } else {
    ++vid.row[kPage];
  }
}

// One character at the cursor by the teletype rules: carriage return, line
// feed, backspace, bell, wrap at the last column, scroll at the bottom.
void teletype(unsigned char ch) {
  pc::Video& vid = v();
  std::uint8_t& row = vid.row[kPage];
  std::uint8_t& col = vid.col[kPage];
  switch (ch) {
    case '\r':
      col = 0;
      break;
    case '\n':
      line_feed();
      break;
    case '\b':
      if (col > 0) --col;
      break;
    case '\a':
      pc::host().bell();
      break;
    default:
      if (row < pc::kRows && col < vid.cols) vid.cells[kPage][row][col] = pc::Cell{ch, pc::machine().text_attr};
      if (++col >= vid.cols) {
        col = 0;
        line_feed();
      }
      break;
  }
  ++vid.changes;
}

}  // namespace

void clrscr() {
  pc::Video& vid = v();
  for (auto& row : vid.cells[kPage])
    for (auto& cell : row) cell = pc::Cell{' ', pc::machine().text_attr};
  vid.row[kPage] = 0;
  vid.col[kPage] = 0;
  ++vid.changes;
}

void gotoxy(int x, int y) {
  pc::Video& vid = v();
  if (x < 1 || x > vid.cols || y < 1 || y > pc::kRows) return;
  vid.row[kPage] = static_cast<std::uint8_t>(y - 1);
  vid.col[kPage] = static_cast<std::uint8_t>(x - 1);
  ++vid.changes;
}

int printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    va_end(args);
    return n;
  }
  std::vector<char> text(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  for (int i = 0; i < n; ++i) {
    auto ch = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if (ch == '\n') teletype('\r');
    teletype(ch);
  }
  return n;
}

int getch() {
  pc::Machine& m = pc::machine();
  if (m.pending_scan >= 0) {
    int scan = m.pending_scan;
    m.pending_scan = -1;
    return scan;
  }
  pc::Regs r;
  r.ax = 0x0000;
  pc::interrupt(0x16, r);
  if (pc::lo(r.ax) == 0) m.pending_scan = pc::hi(r.ax);
  return pc::lo(r.ax);
}

int getche() {
  int ch = getch();
  teletype(static_cast<unsigned char>(ch));
  return ch;
}

void put_stderr(const char* text) { pc::host().error_message(text); }

}  // namespace dos
