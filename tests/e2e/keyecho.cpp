// keyecho: the terminal host's view of the keyboard, for end-to-end tests.
// Every key is taken with INT 16h function 00h, as the program's keystroke
// reader takes it; its BIOS word goes as four hex digits, one a line, to
// keys.log in the current directory, and the count of keys shows on row 1.
// Row 2 shows a sample of code page 437 glyphs, row 3 three cells in BIOS
// colours, rows 5 and 6 a cell in each of the 128 attributes without blink.
// Runs until a signal ends it.
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "platform/open_host.h"
#include "platform/pc.h"

namespace {

pc::Regs video_call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 1, std::uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::interrupt(0x10, r);
  return r;
}

void place_cursor(int row, int col) {
  video_call(0x0200, 0, 0, pc::word(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)));
}

// The text on page 0 from row, col on, the cells keeping their attributes (INT 10h 0Ah).
void put_text(int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < pc::kMaxCols; ++i) {
    place_cursor(row, col + static_cast<int>(i));
    video_call(pc::word(0x0A, static_cast<std::uint8_t>(text[i])));
  }
}

// One cell's character in a colour (INT 10h 09h).
void put_coloured(int row, int col, char ch, std::uint8_t attr) {
  place_cursor(row, col);
  video_call(pc::word(0x09, static_cast<std::uint8_t>(ch)), attr);
}

}  // namespace

int main() {
  std::string why;
  std::unique_ptr<pc::Host> host = pc::open_host(why);
  if (!host) {
    std::fprintf(stderr, "keyecho: %s\n", why.c_str());
    return 2;
  }
  pc::reset(host.get());
  std::FILE* log = std::fopen("keys.log", "w");
  if (log == nullptr) return 1;

  put_text(0, 0, "keyecho");
  put_text(2, 0, "glyphs: \xB3\xC4\xDB\x82\xE1\x01\x1B\xFA\xF9 end");
  put_text(3, 0, "colours: RBW end");
  put_coloured(3, 9, 'R', 0x4E);   // yellow on red
  put_coloured(3, 10, 'B', 0x1F);  // bright white on blue
  put_coloured(3, 11, 'W', 0x70);  // black on light grey
  for (int attr = 0; attr < 0x80; ++attr) put_coloured(5 + attr / 64, attr % 64, 'x', static_cast<std::uint8_t>(attr));
  unsigned long count = 0;
  try {
    for (;;) {
      put_text(1, 0, "keys: " + std::to_string(count) + ";");
      place_cursor(1, 0);
      pc::Regs r;
      r.ax = 0x0000;
      pc::interrupt(0x16, r);
      std::fprintf(log, "%04X\n", r.ax);
      std::fflush(log);
      ++count;
    }
  } catch (const pc::HostGone& gone) {
    host.reset();  // restores the terminal
    return gone.status;
  }
}
