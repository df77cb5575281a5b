#include "platform/terminal/terminfo.h"

#include "platform/vt/known_keys.h"

// After the program's own headers: curses defines many short names as macros.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace pc {

namespace {

// The entry's string `name` as it stands, or nullptr where it has none:
// terminfo gives a null pointer for an absent string and (char*)-1 for a
// name that is not a string capability.
const char* terminfo_string(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::string raw(const char* name) {
  const char* s = terminfo_string(name);
  return s == nullptr ? std::string() : std::string(s);
}

// How the line takes the entry's delays: advisory ones are needed only by a
// terminal without XON/XOFF at the padding speed (pb) or above, at any speed
// where the entry names none; pad characters at the line's speed.
LinePadding line_padding() {
  LinePadding line;
  int pb = tigetnum("pb");
  int baud = baudrate();
  line.advisory = tigetflag("xon") <= 0 && (pb <= 0 || baud >= pb);
  line.chars_per_second = baud > 0 ? baud / 10 : 0;
  const char* pad = terminfo_string("pad");
  line.pad = pad != nullptr && *pad != '\0' ? *pad : '\0';
  return line;
}

// A string without parameters, ready to send.
std::string ready(const char* name, const LinePadding& line) { return padded(raw(name), line); }

// A string with parameters, expanded and then padded; "" where curses
// cannot expand it (a malformed entry).
std::string expanded(const std::string& cap, const LinePadding& line, int p1, int p2 = 0) {
  const char* s = tiparm(cap.c_str(), p1, p2);
  return s == nullptr ? std::string() : padded(s, line);
}

// A string with one number, or none where the entry lacks it.
FrameCaps::Count counted_with(const char* name, const LinePadding& line) {
  std::string cap = raw(name);
  if (cap.empty()) return nullptr;
  return [cap, line](int n) { return expanded(cap, line, n); };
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

bool terminfo_has(const char* name) { return terminfo_string(name) != nullptr; }

FrameCaps terminfo_frame_caps(const Charset& charset, bool newline_returns) {
  return terminfo_caps(charset, newline_returns).frame;
}

Caps terminfo_caps(const Charset& charset, bool newline_returns) {
  const LinePadding line = line_padding();
  auto capability = [&line](const char* name) { return ready(name, line); };
  auto counted = [&line](const char* name) { return counted_with(name, line); };
  Caps all;
  FrameCaps& caps = all.frame;
  std::string cup = raw("cup");
  if (!cup.empty()) caps.move = [cup, line](int row, int col) { return expanded(cup, line, row, col); };
  std::string sgr0 = capability("sgr0"), bold = capability("bold"), rev = capability("rev");
  std::string setaf = raw("setaf"), setab = raw("setab");
  int colours = tigetnum("colors");
  bool coloured = !setaf.empty() && !setab.empty() && colours >= 8;
  // What turns normal attributes into those of the look.
  auto from_normal = [=](const Look& look) {
    std::string s;
    if (look.reverse) s += rev;
    if (look.bold) s += bold;
    if (look.fg >= 0) s += expanded(setaf, line, look.fg);
    if (look.bg >= 0) s += expanded(setab, line, look.bg);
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
    if (now.fg != was.fg) s += expanded(setaf, line, now.fg);
    if (now.bg != was.bg) s += expanded(setab, line, now.bg);
    return s;
  };
  // Without clear, an erase to the end of the screen from home; without
  // either, none (the frame writer then writes every cell).
  caps.clear = capability("clear");
  if (std::string ed = capability("ed"); caps.clear.empty() && !ed.empty() && caps.move)
    caps.clear = caps.move(0, 0) + ed;
  caps.hide_cursor = capability("civis");
  caps.show_cursor = capability("cnorm");
  caps.scroll_up = capability("ind");
  caps.scroll_down = capability("ri");
  caps.scroll_up_n = counted("indn");
  caps.scroll_down_n = counted("rin");
  if (std::string csr = raw("csr"); !csr.empty())
    caps.scroll_region = [csr, line](int top, int bottom) { return expanded(csr, line, top, bottom); };
  caps.erase_line = capability("el");
  caps.erase_below = capability("ed");
  caps.erase_cells = counted("ech");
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
  caps.charset = charset;
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;

  all.keypad_on = capability("smkx");
  all.keypad_off = capability("rmkx");
  all.enter_screen = capability("smcup");
  all.leave_screen = capability("rmcup");
  all.normal = sgr0;
  all.ring = capability(terminfo_has("bel") ? "bel" : "flash");
  for (const std::string& name : known_key_names()) {
    if (const char* s = terminfo_string(name.c_str())) all.keys.emplace(name, s);
  }
  return all;
}

}  // namespace pc
