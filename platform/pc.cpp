#include "platform/pc.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <new>
#include <stdexcept>

#include "platform/host.h"

namespace pc {

namespace {

// Port 61h and timer channel 2.
struct Speaker {
  std::uint8_t port61 = 0x30;
  std::uint16_t divisor = 0;
  bool divisor_loaded = false;
  bool expect_high_byte = false;
  unsigned sounding_hz = 0;
};

// The last tick word the program read, and how many reads in a row have
// found it unchanged since, to tell a program that waits on it.
struct TickWatch {
  bool read = false;
  std::uint16_t last_word = 0;
  int repeats = 0;
};

struct Machine {
  Host* host = nullptr;
  Video video;
  std::deque<std::uint16_t> keys;  // the BIOS keyboard buffer: scan code high, character low
  Speaker speaker;
  TickWatch ticks;
  // The services installed, by interrupt number; a map rather than a table
  // of 256, which would be 8 KiB of memory for two or three services.
  std::map<std::uint8_t, Service> services;
  // The last keyboard status poll found the buffer empty, and the program has
  // since done nothing whose result could differ with time: no tick read, no
  // port write, no other interrupt (video memory changes only through one).
  bool quiet = false;
};

Machine the_machine;
unsigned reset_count = 0;  // outlives the Machine: resets() tells the pieces that keep state of their own

// One timer tick in milliseconds: the keyboard status call waits that long
// for a key, unless the program has been quiet since its last empty poll.
constexpr int kTickMs = 55;

// Unchanged reads of the tick word that return at once before one sleeps.
constexpr int kFastTickReads = 64;

int page_of(const Regs& r) { return hi(r.bx) % kPages; }

// The text modes and their widths; the graphics modes are not modelled.
int columns_of_mode(int mode) {
  switch (mode) {
    case 0: case 1: return 40;
    case 2: case 3: case 7: return 80;
    default: return 0;
  }
}

void blank(Cell* first, int count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i) first[i] = Cell{' ', attr};
}

// INT 10h 00h: a text mode, every page blank (unless bit 7 of AL is set),
// every cursor home, page 0 active.
void set_mode(Video& v, std::uint8_t al) {
  int cols = columns_of_mode(al & 0x7F);
  if (cols == 0) return;
  v.mode = al & 0x7F;
  v.cols = static_cast<std::uint8_t>(cols);
  if (!(al & 0x80)) blank(&v.cells[0][0][0], kPages * kRows * kMaxCols, 0x07);
  for (int p = 0; p < kPages; ++p) v.row[p] = v.col[p] = 0;
  v.active_page = 0;
}

// INT 10h 06h on the active page: the window from CH,CL to DH,DL moves up AL
// rows, and the rows that come in at its bottom are blank in attribute BH.
// AL 0, or as many rows as the window has, blanks the whole window.
void scroll_up(Video& v, const Regs& r) {
  Cell(&page)[kRows][kMaxCols] = v.cells[v.active_page % kPages];
  int top = hi(r.cx), left = lo(r.cx);
  int bottom = std::min<int>(hi(r.dx), kRows - 1), right = std::min<int>(lo(r.dx), v.cols - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1, width = right - left + 1;
  int lines = lo(r.ax) == 0 || lo(r.ax) > height ? height : lo(r.ax);
  for (int row = top; row + lines <= bottom; ++row)
    for (int col = left; col <= right; ++col) page[row][col] = page[row + lines][col];
  for (int row = bottom - lines + 1; row <= bottom; ++row) blank(&page[row][left], width, hi(r.bx));
}

// INT 10h 09h and 0Ah: the character CX times from the cursor on, over the
// following cells and rows, stopping at the end of the page; 09h gives the
// cells attribute BL, 0Ah keeps theirs. The cursor stays.
void write_run(Video& v, const Regs& r, bool with_attribute) {
  int page = page_of(r);
  int row = v.row[page], col = v.col[page];
  for (unsigned n = r.cx; n > 0 && row < kRows; --n) {
    if (col >= v.cols) break;  // a cursor off the page writes nothing
    Cell& cell = v.cells[page][row][col];
    cell.ch = lo(r.ax);
    if (with_attribute) cell.attr = lo(r.bx);
    if (++col == v.cols) {
      col = 0;
      ++row;
    }
  }
}

// INT 10h: set the mode, set and read the cursor, select the active page,
// scroll up, write a character (with or without its attribute) at the
// cursor, read the video state.
void video_service(Regs& r) {
  Video& v = the_machine.video;
  switch (hi(r.ax)) {
    case 0x00:
      set_mode(v, lo(r.ax));
      break;
    case 0x02: {
      int page = page_of(r);
      v.row[page] = hi(r.dx);
      v.col[page] = lo(r.dx);
      break;
    }
    case 0x03: {
      int page = page_of(r);
      r.dx = word(v.row[page], v.col[page]);
      r.cx = 0x0607;  // underline cursor shape
      break;
    }
    case 0x05:
      if (lo(r.ax) < kPages) v.active_page = lo(r.ax);
      break;
    case 0x06:
      scroll_up(v, r);
      break;
    case 0x09:
      write_run(v, r, true);
      break;
    case 0x0A:
      write_run(v, r, false);
      break;
    case 0x0F:
      r.ax = word(v.cols, v.mode);
      set_hi(r.bx, v.active_page);
      break;
    default:
      break;
  }
}

Host& host() {
  if (the_machine.host == nullptr) throw std::logic_error("the PC has no host");
  return *the_machine.host;
}

// Shows the screen and waits up to timeout_ms for keys from the host; when
// quiet, the host may wait on until a key comes.
void wait_for_keys(int timeout_ms, bool quiet = false) {
  host().show(the_machine.video);
  std::vector<std::uint16_t> words =
      quiet ? host().read_keys_when_quiet(timeout_ms) : host().read_keys(timeout_ms);
  the_machine.keys.insert(the_machine.keys.end(), words.begin(), words.end());
}

// INT 16h: read a keystroke (waiting for one), and report whether one waits.
void keyboard_service(Regs& r) {
  std::deque<std::uint16_t>& keys = the_machine.keys;
  switch (hi(r.ax)) {
    case 0x00:
      while (keys.empty()) wait_for_keys(-1);
      r.ax = keys.front();
      keys.pop_front();
      break;
    case 0x01:
      // Two empty polls with nothing between them: until a key comes, every
      // poll would find the same, so the wait need not end at the tick.
      if (keys.empty()) wait_for_keys(kTickMs, the_machine.quiet);
      r.zero = keys.empty();
      if (!r.zero) r.ax = keys.front();
      the_machine.quiet = r.zero;
      break;
    default:
      break;
  }
}

// The speaker sounds while both bits 0 and 1 of port 61h are set and timer
// channel 2 has a divisor; the host hears of every change. A tone holds the
// program up, so the screen is shown as it stands before one starts: the
// keys taken before it (a paste into a field that refuses its tail) show at
// once, as a PC's screen showed every key as it was taken.
void update_speaker() {
  Speaker& s = the_machine.speaker;
  unsigned hz = 0;
  if ((s.port61 & 3) == 3 && s.divisor_loaded) {
    hz = kTimerHz / (s.divisor == 0 ? 0x10000u : s.divisor);
  }
  if (hz != s.sounding_hz) {
    if (s.sounding_hz == 0) host().show(the_machine.video);
    s.sounding_hz = hz;
    host().speaker(hz);
  }
}

}  // namespace

const Video& video() { return the_machine.video; }

void bell() { host().bell(); }

// Without a host (appgen --plain needs none) the text goes straight out.
void error_message(std::string_view text) {
  if (the_machine.host == nullptr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return;
  }
  host().error_message(text);
}

void reset(Host* h) {
  // In place: a Machine is 40 KiB, and a temporary would take as much stack.
  the_machine.~Machine();
  new (&the_machine) Machine();
  the_machine.host = h;
  the_machine.services[0x10] = video_service;
  the_machine.services[0x16] = keyboard_service;
  ++reset_count;
}

unsigned resets() { return reset_count; }

Service set_service(std::uint8_t number, Service service) {
  Service previous = std::move(the_machine.services[number]);
  the_machine.services[number] = std::move(service);
  return previous;
}

void interrupt(std::uint8_t number, Regs& r) {
  if (number != 0x16 || hi(r.ax) != 0x01) the_machine.quiet = false;
  auto service = the_machine.services.find(number);
  if (service != the_machine.services.end() && service->second) service->second(r);
}

std::uint8_t inp(std::uint16_t port) {
  if (port == 0x61) return the_machine.speaker.port61;
  return 0xFF;
}

void outp(std::uint16_t port, std::uint8_t value) {
  Speaker& s = the_machine.speaker;
  the_machine.quiet = false;
  host().port_written(port, value);
  switch (port) {
    case 0x43:
      // Only channel 2, low byte then high byte, is modelled; any control
      // word for it restarts the byte sequence.
      if ((value & 0xC0) == 0x80) s.expect_high_byte = false;
      break;
    case 0x42:
      if (!s.expect_high_byte) {
        s.divisor = static_cast<std::uint16_t>((s.divisor & 0xFF00) | value);
        s.expect_high_byte = true;
      } else {
        s.divisor = static_cast<std::uint16_t>((s.divisor & 0x00FF) | value << 8);
        s.expect_high_byte = false;
        s.divisor_loaded = true;
      }
      break;
    case 0x61:
      s.port61 = value;
      break;
    default:
      return;
  }
  update_speaker();
}

std::uint8_t active_page() { return the_machine.video.active_page; }

std::uint16_t tick_word() {
  TickWatch& t = the_machine.ticks;
  the_machine.quiet = false;
  auto w = static_cast<std::uint16_t>(host().ticks());
  if (t.read && w == t.last_word && ++t.repeats > kFastTickReads) {
    host().wait_next_tick();
    w = static_cast<std::uint16_t>(host().ticks());
  }
  if (!t.read || w != t.last_word) t.repeats = 0;
  t.read = true;
  t.last_word = w;
  return w;
}

std::string row_text(int row, int page) {
  const Video& v = the_machine.video;
  std::string s;
  for (int c = 0; c < v.cols; ++c) s += static_cast<char>(v.cells[page][row][c].ch);
  return s;
}

}  // namespace pc
