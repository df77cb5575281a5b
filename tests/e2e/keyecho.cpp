// keyecho: the terminal host's view of the keyboard, for end-to-end tests.
// Every key is taken with INT 16h function 00h, as the program's keystroke
// reader takes it; its BIOS word goes as four hex digits, one a line, to
// keys.log in the current directory, and the count of keys shows on row 1.
// Row 2 shows a sample of code page 437 glyphs, row 3 three cells in BIOS
// colours. Runs until a signal ends it.
#include <cstdio>
#include <string>

#include "platform/pc.h"
#include "platform/terminal_host.h"

namespace {

void put_text(int row, int col, const std::string& text) {
  pc::Video& v = pc::video();
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < pc::kMaxCols; ++i)
    v.cells[0][row][col + static_cast<int>(i)].ch = static_cast<std::uint8_t>(text[i]);
  ++v.changes;
}

}  // namespace

int main() {
  std::string why;
  std::unique_ptr<pc::Host> host = pc::open_terminal_host(why);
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
  pc::video().cells[0][3][9].attr = 0x4E;   // yellow on red
  pc::video().cells[0][3][10].attr = 0x1F;  // bright white on blue
  pc::video().cells[0][3][11].attr = 0x70;  // black on light grey
  unsigned long count = 0;
  for (;;) {
    put_text(1, 0, "keys: " + std::to_string(count) + ";");
    pc::video().row[0] = 1;
    pc::video().col[0] = 0;
    pc::Regs r;
    r.ax = 0x0000;
    pc::interrupt(0x16, r);
    std::fprintf(log, "%04X\n", r.ax);
    std::fflush(log);
    ++count;
  }
}
