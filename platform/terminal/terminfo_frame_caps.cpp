#include "platform/terminal/frame_writer.h"
#include "platform/terminal/terminfo_string.h"

// After the program's own headers: curses defines many short names as macros.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace pc {

namespace {

// The string without its padding ("$<5>", "$<2*/>"): the terminals that
// ask for it also take XON/XOFF, where curses sends no padding either.
std::string without_padding(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = s + 2;
      while (*end != '\0' && *end != '>' && ((*end >= '0' && *end <= '9') || *end == '.' || *end == '*' ||
                                               *end == '/'))
        ++end;
      if (*end == '>') {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::string capability(const char* name) {
  const char* s = terminfo_string(name);
  return s == nullptr ? std::string() : without_padding(s);
}

// BIOS colours number blue 1, green 2, red 4; ANSI numbers red 1, green 2, blue 4.
int ansi(int bios) { return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2; }

}  // namespace

FrameCaps terminfo_frame_caps(bool utf8) {
  FrameCaps caps;
  std::string cup = capability("cup");
  caps.move = [cup](int row, int col) { return std::string(tiparm(cup.c_str(), row, col)); };
  std::string sgr0 = capability("sgr0"), bold = capability("bold"), rev = capability("rev");
  std::string setaf = capability("setaf"), setab = capability("setab");
  int colours = tigetnum("colors");
  bool coloured = !setaf.empty() && !setab.empty() && colours >= 8;
  // 07h is the terminal's own colours; the others as the PC shows them, the
  // bright foregrounds as bold where the terminal has only eight colours.
  caps.style = [=](std::uint8_t attr) {
    std::string s = sgr0;
    if (attr == 0x07) return s;
    int fg = attr & 0x0F, bg = attr >> 4 & 0x07;
    if (!coloured) {
      if (bg != 0) s += rev;
      if (fg & 8) s += bold;
      return s;
    }
    bool bright = colours >= 16;
    if (!bright && (fg & 8)) s += bold;
    s += tiparm(setaf.c_str(), ansi(fg & 7) + (bright ? (fg & 8) : 0));
    s += tiparm(setab.c_str(), ansi(bg));
    return s;
  };
  caps.clear = capability("clear");
  if (caps.clear.empty()) caps.clear = caps.move(0, 0) + capability("ed");
  caps.hide_cursor = capability("civis");
  caps.show_cursor = capability("cnorm");
  caps.scroll_up = capability("ind");
  caps.scroll_down = capability("ri");
  caps.utf8 = utf8;
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return caps;
}

}  // namespace pc
