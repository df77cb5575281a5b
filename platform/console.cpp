#include "platform/console.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/pc.h"

// The console draws through the BIOS video service like any program, so the
// PC stays the one writer of video memory: 02h and 03h for its cursor, 09h
// for a character in the text attribute, 06h to scroll and to clear.
namespace dos {

namespace {

constexpr std::uint8_t kPage = 0;

// The console's own state, as the C run-time keeps it.
std::uint8_t text_attr = 0x07;
int pending_scan = -1;  // second half of an extended key for getch
unsigned reset_seen = 0;  // pc::resets() when the state above was last made afresh

// The state as the program starts, once after each reset of the PC.
void follow_reset() {
  if (reset_seen == pc::resets()) return;
  reset_seen = pc::resets();
  text_attr = 0x07;
  pending_scan = -1;
}

struct Cursor {
  std::uint8_t row, col;
};

pc::Regs video_call(std::uint8_t function, pc::Regs r = {}) {
  pc::set_hi(r.ax, function);
  pc::interrupt(0x10, r);
  return r;
}

Cursor cursor() {
  pc::Regs r;
  pc::set_hi(r.bx, kPage);
  r = video_call(0x03, r);
  return {pc::hi(r.dx), pc::lo(r.dx)};
}

void place(Cursor c) {
  pc::Regs r;
  pc::set_hi(r.bx, kPage);
  r.dx = pc::word(c.row, c.col);
  video_call(0x02, r);
}

std::uint8_t columns() { return pc::hi(video_call(0x0F).ax); }

// Scrolls page 0 up by lines (0: blanks it), the new rows in the text
// attribute. The BIOS scrolls the active page, so page 0 is made active for
// the call and the page that was active is put back after it.
void scroll_page(std::uint8_t lines) {
  std::uint8_t active = pc::active_page();
  if (active != kPage) video_call(0x05, pc::Regs{.ax = kPage});
  pc::Regs r;
  r.ax = lines;
  pc::set_hi(r.bx, text_attr);
  r.cx = 0;
  r.dx = pc::word(pc::kRows - 1, static_cast<std::uint8_t>(columns() - 1));
  video_call(0x06, r);
  if (active != kPage) video_call(0x05, pc::Regs{.ax = active});
}

void put_cell(unsigned char ch) {
  pc::Regs r;
  r.ax = ch;
  r.bx = pc::word(kPage, text_attr);
  r.cx = 1;
  video_call(0x09, r);
}

void line_feed(Cursor& c) {
  if (c.row + 1 >= pc::kRows) {
    scroll_page(1);
    c.row = pc::kRows - 1;
  } else {
    ++c.row;
  }
}

// One character at the cursor by the teletype rules: carriage return, line
// feed, backspace, bell, wrap at the last column, scroll at the bottom.
void teletype(unsigned char ch) {
  Cursor c = cursor();
  switch (ch) {
    case '\r':
      c.col = 0;
      break;
    case '\n':
      line_feed(c);
      break;
    case '\b':
      if (c.col > 0) --c.col;
      break;
    case '\a':
      pc::bell();
      return;
    default:
      put_cell(ch);  // nothing when the cursor is off the page
      if (++c.col >= columns()) {
        c.col = 0;
        line_feed(c);
      }
      break;
  }
  place(c);
}

}  // namespace


void clrscr() {
  follow_reset();
  scroll_page(0);
  place({0, 0});
}

void gotoxy(int x, int y) {
  follow_reset();
  if (x < 1 || x > columns() || y < 1 || y > pc::kRows) return;
  place({static_cast<std::uint8_t>(y - 1), static_cast<std::uint8_t>(x - 1)});
}

int printf(const char* format, ...) {
  follow_reset();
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
  follow_reset();
  if (pending_scan >= 0) {
    int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  pc::Regs r;
  r.ax = 0x0000;
  pc::interrupt(0x16, r);
  if (pc::lo(r.ax) == 0) pending_scan = pc::hi(r.ax);
  return pc::lo(r.ax);
}

int getche() {
  int ch = getch();
  teletype(static_cast<unsigned char>(ch));
  return ch;
}

void put_stderr(const char* text) { pc::error_message(text); }

}  // namespace dos
