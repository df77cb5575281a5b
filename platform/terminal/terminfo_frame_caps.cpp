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

// A string with one number, or none where the entry lacks it.
FrameCaps::Count counted(const char* name) {
  std::string cap = capability(name);
  if (cap.empty()) return nullptr;
  return [cap](int n) { return std::string(tiparm(cap.c_str(), n)); };
}

// BIOS colours number blue 1, green 2, red 4; ANSI numbers red 1, green 2, blue 4.
int ansi(int bios) { return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2; }

// What the terminal makes of a cell attribute: bold, reverse and its colours
// (-1: the terminal's own, for normal).
struct Look {
  bool bold = false, reverse = false;
  int fg = -1, bg = -1;
};

Look look_of(std::uint8_t attr, bool coloured, int colours) {
  Look look;
  if (attr == 0x07) return look;
  int fg = attr & 0x0F, bg = attr >> 4 & 0x07;
  if (!coloured) {
    look.reverse = bg != 0;
    look.bold = (fg & 8) != 0;
    return look;
  }
  // 07h is the terminal's own colours; the others as the PC shows them, the
  // bright foregrounds as bold where the terminal has only eight colours.
  bool bright = colours >= 16;
  look.bold = !bright && (fg & 8);
  look.fg = ansi(fg & 7) + (bright ? (fg & 8) : 0);
  look.bg = ansi(bg);
  return look;
}

}  // namespace

FrameCaps terminfo_frame_caps(bool utf8, bool newline_returns) {
  FrameCaps caps;
  std::string cup = capability("cup");
  caps.move = [cup](int row, int col) { return std::string(tiparm(cup.c_str(), row, col)); };
  std::string sgr0 = capability("sgr0"), bold = capability("bold"), rev = capability("rev");
  std::string setaf = capability("setaf"), setab = capability("setab");
  int colours = tigetnum("colors");
  bool coloured = !setaf.empty() && !setab.empty() && colours >= 8;
  // What turns normal attributes into those of the look.
  auto from_normal = [=](const Look& look) {
    std::string s;
    if (look.reverse) s += rev;
    if (look.bold) s += bold;
    if (look.fg >= 0) s += tiparm(setaf.c_str(), look.fg);
    if (look.bg >= 0) s += tiparm(setab.c_str(), look.bg);
    return s;
  };
  caps.style = [=](std::uint8_t attr) {
    return attr == 0x07 ? sgr0 : sgr0 + from_normal(look_of(attr, coloured, colours));
  };
  // Without sgr0 only where nothing is to be turned off: from normal, or
  // between colours with bold and reverse kept or only turned on.
  caps.restyle = [=](std::uint8_t from, std::uint8_t to) {
    if (to == 0x07) return std::string();
    Look was = look_of(from, coloured, colours), now = look_of(to, coloured, colours);
    if (from == 0x07) return from_normal(now);
    if ((was.bold && !now.bold) || (was.reverse && !now.reverse)) return std::string();
    std::string s;
    if (now.reverse && !was.reverse) s += rev;
    if (now.bold && !was.bold) s += bold;
    if (now.fg != was.fg) s += tiparm(setaf.c_str(), now.fg);
    if (now.bg != was.bg) s += tiparm(setab.c_str(), now.bg);
    return s;
  };
  caps.clear = capability("clear");
  if (caps.clear.empty()) caps.clear = caps.move(0, 0) + capability("ed");
  caps.hide_cursor = capability("civis");
  caps.show_cursor = capability("cnorm");
  caps.scroll_up = capability("ind");
  caps.scroll_down = capability("ri");
  caps.scroll_up_n = counted("indn");
  caps.scroll_down_n = counted("rin");
  if (std::string csr = capability("csr"); !csr.empty())
    caps.scroll_region = [csr](int top, int bottom) { return std::string(tiparm(csr.c_str(), top, bottom)); };
  caps.erase_line = capability("el");
  caps.erase_below = capability("ed");
  caps.erase_cells = counted("ech");
  if (std::string rep = capability("rep"); !rep.empty())
    caps.repeat = [rep](char ch, int n) { return std::string(tiparm(rep.c_str(), ch, n)); };
  caps.left = capability("cub1");
  caps.right = capability("cuf1");
  caps.up = capability("cuu1");
  caps.down = capability("cud1");
  caps.left_n = counted("cub");
  caps.right_n = counted("cuf");
  caps.up_n = counted("cuu");
  caps.down_n = counted("cud");
  caps.column = counted("hpa");
  caps.row = counted("vpa");
  caps.line_start = capability("cr");
  // A line feed that also returns is no move down, but a newline.
  if (newline_returns && caps.down == "\n") {
    caps.down.clear();
    caps.next_line = "\n";
  }
  caps.utf8 = utf8;
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return caps;
}

}  // namespace pc
