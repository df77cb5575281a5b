// The frame writer against a terminal emulator: libvterm applies each
// frame's bytes to its grid, and after every frame the grid shows what a
// plain repaint of the wanted screen shows, cell for cell (character, bold,
// reverse, colours) and the cursor with it. Over every frame of a whole
// session and over frames that exercise every shortcut, on the entries of
// xterm, tmux, screen, the Linux console and the VT100.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/terminfo.h"
#include "platform/vt/frame_writer.h"
#include "platform/vt/render_row.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/session_frames.h"

// Last: curses defines many short names as macros.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

// What one cell of the emulator shows.
struct Seen {
  std::uint32_t ch;
  bool bold, reverse;
  int fg, bg;  // -1: the terminal's own colour
  bool operator==(const Seen&) const = default;
};

int colour_of(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return 1000 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

class Emulator {
 public:
  Emulator(int rows, int cols, bool utf8, bool newline_returns) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, utf8);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    if (newline_returns) feed("\x1b[20h");  // a line feed returns, as ONLCR makes it
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  Seen at(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    std::uint32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    return {ch, cell.attrs.bold != 0, cell.attrs.reverse != 0, colour_of(cell.fg, true), colour_of(cell.bg, false)};
  }

  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, cols_;
};

// The entry's string for each attribute, made once: a repaint of every
// frame asks for one at every cell.
struct Styles {
  explicit Styles(const pc::FrameCaps& caps) {
    for (int a = 0; a < 256; ++a) of[a] = caps.style(static_cast<std::uint8_t>(a));
  }
  std::string of[256];
};

// The wanted screen written plainly: cleared, then every cell with its
// attributes (each whole, where it changes), then the cursor.
std::string repaint(const pc::WantedScreen& w, const pc::FrameCaps& caps, const Styles& styles) {
  std::string out = caps.clear;
  for (int r = 0; r < w.rows; ++r) {
    out += caps.move(r, 0);
    int attr = -1;
    for (int c = 0; c < w.cols; ++c) {
      if (w.cells[r][c].attr != attr) {
        attr = w.cells[r][c].attr;
        out += styles.of[attr];
      }
      char glyph[3];
      out.append(glyph, pc::render_glyph(w.cells[r][c].ch, caps.charset, glyph));
    }
  }
  out += styles.of[0x07];
  if (w.cursor_on) out += caps.move(w.cursor_row, w.cursor_col);
  return out;
}

struct Terminal {
  const char* term;
  bool utf8;
  bool newline_returns;
  int terminal_rows;  // the emulator's rows: more than the frame's where the page sits at the top
};

const Terminal kTerminals[] = {
    {"xterm-256color", true, false, 25}, {"xterm-256color", true, true, 25}, {"xterm-256color", true, false, 30},
    {"tmux-256color", true, false, 25},  {"tmux-256color", true, true, 30},  {"screen", true, false, 25},
    {"screen", true, true, 25},          {"linux", true, false, 25},         {"linux", true, true, 30},
    {"vt100", false, false, 25},         {"vt100", false, true, 25},         {"vt100", false, false, 30},
};

std::string describe(const Terminal& t) {
  return std::string(t.term) + (t.newline_returns ? ", a line feed returns" : "") + ", " +
         std::to_string(t.terminal_rows) + " rows";
}

// Writes each frame through the frame writer into one emulator and plainly
// into another, and compares them after each; the rows below the frame stay blank.
void expect_same_screens(const Terminal& t, const std::vector<pc::TerminalScreen>& frames) {
  int err = 0;
  ASSERT_EQ(setupterm(t.term, STDERR_FILENO, &err), OK) << t.term;
  pc::FrameCaps caps = pc::terminfo_frame_caps(t.utf8 ? pc::Charset() : pc::Charset::ascii(), t.newline_returns);
  const Styles styles(caps);
  Emulator written(t.terminal_rows, pc::kMaxCols, t.utf8, t.newline_returns);
  pc::TerminalScreen shown;
  std::size_t bytes = 0, plain = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    pc::WantedScreen wanted = pc::wanted_of(frames[i]);
    std::string frame;
    pc::write_frame(wanted, shown, caps, frame, t.terminal_rows);
    written.feed(frame);
    Emulator painted(t.terminal_rows, pc::kMaxCols, t.utf8, t.newline_returns);
    std::string full = repaint(wanted, caps, styles);
    painted.feed(full);
    bytes += frame.size();
    plain += full.size();
    // The first cell that differs, found in a plain loop: one assertion a
    // cell would cost more than the emulators do.
    int r = 0, c = 0;
    while (r < t.terminal_rows && written.at(r, c) == painted.at(r, c)) {
      if (++c == pc::kMaxCols) c = 0, ++r;
    }
    if (r < t.terminal_rows) {
      ASSERT_EQ(written.at(r, c), painted.at(r, c))
          << describe(t) << ": frame " << i << ", row " << r << ", column " << c;
    }
    if (wanted.cursor_on) {
      ASSERT_EQ(written.cursor().row, wanted.cursor_row) << describe(t) << ": frame " << i;
      ASSERT_EQ(written.cursor().col, wanted.cursor_col) << describe(t) << ": frame " << i;
    }
  }
  EXPECT_LT(bytes, plain) << describe(t);
  del_curterm(cur_term);
}

std::vector<pc::TerminalScreen> session_frames() {
  std::filesystem::path old_dir = std::filesystem::current_path(), dir = scratch_dir("vterm_frames");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::vector<session::Frame> recorded;
  bool ended = session::record(recorded);
  std::filesystem::current_path(old_dir);
  remove_scratch_dir(dir);
  EXPECT_TRUE(ended);
  std::vector<pc::TerminalScreen> frames;
  for (const session::Frame& f : recorded) {
    pc::TerminalScreen s;
    std::copy(&f.cells[0][0], &f.cells[0][0] + pc::kRows * pc::kMaxCols, &s.cells[0][0]);
    s.cols = f.cols;
    s.cursor_row = f.cursor_row;
    s.cursor_col = f.cursor_col;
    s.cursor_on = f.cursor_on;
    frames.push_back(s);
  }
  return frames;
}

// One test a terminal, so that each has a budget of its own and they run
// side by side.
class FramesOnAnEmulator : public ::testing::TestWithParam<Terminal> {};

TEST_P(FramesOnAnEmulator, EveryFrameOfAWholeSessionShowsTheWantedScreen) {
  static const std::vector<pc::TerminalScreen> frames = session_frames();
  ASSERT_GT(frames.size(), 100u);
  expect_same_screens(GetParam(), frames);
}

// Frames that change a page as programs do, at random but the same every
// run: text typed and taken back, rows scrolled up and down in part or
// whole, runs of one character, rows and the screen's foot blanked, colours
// and attributes, the cursor here and there or hidden.
std::vector<pc::TerminalScreen> edited_frames() {
  std::mt19937 random(22);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::uint8_t attrs[] = {0x07, 0x07, 0x07, 0x1E, 0x70, 0x4F, 0x0F, 0x17, 0x02};
  std::vector<pc::TerminalScreen> frames;
  pc::TerminalScreen page;
  page.cursor_row = page.cursor_col = 0;
  for (int i = 0; i < 400; ++i) {
    int r = pick(pc::kRows), c = pick(pc::kMaxCols);
    std::uint8_t attr = attrs[pick(sizeof attrs)];
    switch (pick(9)) {
      case 0:  // a word
        for (int k = 0; k < 1 + pick(12) && c + k < pc::kMaxCols; ++k)
          page.cells[r][c + k] = {static_cast<std::uint8_t>('a' + pick(26)), attr};
        break;
      case 1:  // a run of one character, a line or a box's edge
        for (int k = 0; k < 3 + pick(40) && c + k < pc::kMaxCols; ++k)
          page.cells[r][c + k] = {static_cast<std::uint8_t>(pick(2) ? '-' : 0xCD), attr};
        break;
      case 2:  // the rest of a row blank
        for (int k = c; k < pc::kMaxCols; ++k) page.cells[r][k] = pc::Cell{};
        break;
      case 3:  // a gap in a row
        for (int k = c; k < c + 4 + pick(30) && k < pc::kMaxCols; ++k) page.cells[r][k] = pc::Cell{};
        break;
      case 4: {  // rows scrolled, up or down, in part of the page or all of it
        int top = pick(2) ? 0 : pick(10), bottom = pick(2) ? pc::kRows - 1 : top + 5 + pick(pc::kRows - top - 5);
        int n = (1 + pick(6)) * (pick(2) ? 1 : -1);
        pc::TerminalScreen before = page;
        for (int k = top; k <= bottom; ++k)
          for (int col = 0; col < pc::kMaxCols; ++col) {
            int from = k + n;
            page.cells[k][col] = from >= top && from <= bottom ? before.cells[from][col] : pc::Cell{};
          }
        break;
      }
      case 5:  // the foot of the page blank
        for (int k = r; k < pc::kRows; ++k)
          for (int col = 0; col < pc::kMaxCols; ++col) page.cells[k][col] = pc::Cell{};
        break;
      case 6:  // a character typed where the cursor is
        page.cells[page.cursor_row][page.cursor_col] = {static_cast<std::uint8_t>('0' + pick(10)), 0x07};
        page.cursor_col = std::min(page.cursor_col + 1, pc::kMaxCols - 1);
        break;
      case 7:  // a character taken back
        page.cursor_col = std::max(page.cursor_col - 1, 0);
        page.cells[page.cursor_row][page.cursor_col] = pc::Cell{};
        break;
      default:  // the cursor elsewhere, or hidden
        page.cursor_row = r;
        page.cursor_col = c;
        page.cursor_on = pick(5) != 0;
        break;
    }
    frames.push_back(page);
  }
  return frames;
}

TEST_P(FramesOnAnEmulator, FramesThatTakeEveryShortcutShowTheWantedScreen) {
  static const std::vector<pc::TerminalScreen> frames = edited_frames();
  expect_same_screens(GetParam(), frames);
}

std::string test_name(const ::testing::TestParamInfo<Terminal>& info) {
  std::string name;
  for (const char* c = info.param.term; *c != '\0'; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name + (info.param.newline_returns ? "LineFeedReturns" : "") + std::to_string(info.param.terminal_rows) +
         "Rows";
}

INSTANTIATE_TEST_SUITE_P(Terminals, FramesOnAnEmulator, ::testing::ValuesIn(kTerminals), test_name);

}  // namespace

namespace {

// A terminal that lacks some of the controls xterm has: each escape sequence
// it lacks is dropped unseen (as a terminal ignores a control it does not
// know), and without xenl the cursor goes on to the next row at once after
// the last column, scrolling the screen at its bottom right.
struct Lacking {
  bool (*drops)(const std::string& sequence);
  bool xenl = true;
};

// An escape sequence's final byte, with its parameters: "\x1b[2J" is 'J', "2".
bool csi(const std::string& seq, char final_byte, std::initializer_list<const char*> params) {
  if (seq.size() < 3 || seq[1] != '[' || seq.back() != final_byte) return false;
  std::string p = seq.substr(2, seq.size() - 3);
  for (const char* want : params)
    if (p == want) return true;
  return params.size() == 0;
}

// Feeds a frame to the emulator as such a terminal takes it.
void feed_lacking(Emulator& e, const std::string& bytes, const Lacking& lacking) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t end = i + 1;
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B && end < bytes.size() && bytes[end] == '[') {
      ++end;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      ++end;
    } else if (b == 0x1B) {
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
      ++end;
    } else if (b >= 0x80) {
      while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
    }
    end = std::min(end, bytes.size());
    std::string token = bytes.substr(i, end - i);
    i = end;
    if (b == 0x1B) {
      if (!lacking.drops(token)) e.feed(token);
      continue;
    }
    bool at_last_column = b >= 0x20 && e.cursor().col == e.cols() - 1;
    e.feed(token);
    if (at_last_column && !lacking.xenl) e.feed("\r\n");
  }
}

struct LackingTerminal {
  const char* name;
  const char* term;
  const char* cancelled;  // the strings its entry lacks, as terminfo source cancels them
  Lacking lacking;
};

const LackingTerminal kLackingTerminals[] = {
    {"WithoutEl", "xterm-256color", "el@,", {[](const std::string& s) { return csi(s, 'K', {"", "0"}); }}},
    {"WithoutEd", "xterm-256color", "ed@,", {[](const std::string& s) { return csi(s, 'J', {"", "0"}); }}},
    {"WithoutClearEdElOrEch", "xterm-256color", "clear@, ed@, el@, ech@,",
     {[](const std::string& s) { return csi(s, 'J', {}) || csi(s, 'K', {}) || csi(s, 'X', {}); }}},
    {"AnsiWithMarginsButNoXenlCsrOrRi", "ansi", "",
     {[](const std::string& s) { return csi(s, 'r', {}) || s == "\x1bM" || csi(s, 'b', {}); }, false}},
    {"WithoutCsr", "xterm-256color", "csr@,", {[](const std::string& s) { return csi(s, 'r', {}); }}},
    {"WithoutRiOrRin", "xterm-256color", "ri@, rin@,",
     {[](const std::string& s) { return s == "\x1bM" || csi(s, 'T', {}); }}},
    // mosh claims xterm's REP (CSI b) in the entry it sets, and lacks it.
    {"MoshWithoutRep", "xterm-256color", "", {[](const std::string& s) { return csi(s, 'b', {}); }}},
};

// Sets up the entry `term` with the strings cancelled: compiled by tic into
// a folder of the test's own, which TERMINFO names.
void setup_lacking_entry(const LackingTerminal& t, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  {
    std::ofstream src(dir / "lacking.src");
    src << "lacking|" << t.term << " without some strings,\n\t" << t.cancelled << " use=" << t.term << ",\n";
  }
  std::string command = "tic -x -o '" + (dir / "db").string() + "' '" + (dir / "lacking.src").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  setenv("TERMINFO", (dir / "db").c_str(), 1);
  int err = 0;
  ASSERT_EQ(setupterm("lacking", STDERR_FILENO, &err), OK);
}

void PrintTo(const LackingTerminal& t, std::ostream* os) { *os << t.name; }

class FramesOnATerminalThatLacks : public ::testing::TestWithParam<LackingTerminal> {};

// Every frame of a session and of the edited frames shows each cell's glyph
// and the cursor, on a terminal that showed other text before (the shell's)
// and again wherever the shadow is lost (a resize, a stop): the frame
// writer uses only what the entry has, and makes up for what it lacks.
TEST_P(FramesOnATerminalThatLacks, ShowsEveryFrame) {
  const LackingTerminal& t = GetParam();
  std::filesystem::path dir = scratch_dir("lacking");
  std::filesystem::remove_all(dir);
  setup_lacking_entry(t, dir);
  unsetenv("TERMINFO");
  remove_scratch_dir(dir);
  if (HasFatalFailure()) return;
  pc::FrameCaps caps = pc::terminfo_frame_caps(pc::Charset());
  std::vector<pc::TerminalScreen> frames = session_frames(), edited = edited_frames();
  frames.insert(frames.end(), edited.begin(), edited.begin() + 150);
  // Rows written to their last column, the bottom row too, then their ends changed.
  pc::TerminalScreen full;
  for (int r = 0; r < pc::kRows; ++r)
    for (int c = 0; c < pc::kMaxCols; ++c) full.cells[r][c].ch = static_cast<std::uint8_t>('a' + (r + c) % 26);
  frames.push_back(full);
  for (int k = 0; k < 3; ++k) {
    for (int r = k; r < pc::kRows; r += 2)
      for (int c = pc::kMaxCols - 3; c < pc::kMaxCols; ++c) full.cells[r][c].ch = static_cast<std::uint8_t>('0' + k);
    full.cursor_row = (k * 7) % pc::kRows;
    full.cursor_col = k * 11;
    frames.push_back(full);
  }
  Emulator e(pc::kRows, pc::kMaxCols, true, false);
  const std::string old_text(pc::kMaxCols - 1, '#');
  pc::TerminalScreen shown;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i % 40 == 0) {  // the shadow lost, the terminal showing something else
      for (int r = 0; r < pc::kRows; ++r) e.feed("\x1b[" + std::to_string(r + 1) + ";1H" + old_text);
      shown.known = false;
    }
    pc::WantedScreen wanted = pc::wanted_of(frames[i]);
    std::string frame;
    pc::write_frame(wanted, shown, caps, frame);
    feed_lacking(e, frame, t.lacking);
    for (int r = 0; r < pc::kRows; ++r)
      for (int c = 0; c < pc::kMaxCols; ++c) {
        if (!t.lacking.xenl && r == pc::kRows - 1 && c == pc::kMaxCols - 1) continue;  // kept as it was
        char32_t want = pc::cp437_to_unicode(wanted.cells[r][c].ch);
        ASSERT_EQ(e.at(r, c).ch, static_cast<std::uint32_t>(want)) << "frame " << i << ", row " << r << ", column " << c;
      }
    if (wanted.cursor_on) {
      ASSERT_EQ(e.cursor().row, wanted.cursor_row) << "frame " << i;
      ASSERT_EQ(e.cursor().col, wanted.cursor_col) << "frame " << i;
    }
  }
  del_curterm(cur_term);
}

INSTANTIATE_TEST_SUITE_P(Entries, FramesOnATerminalThatLacks, ::testing::ValuesIn(kLackingTerminals),
                         [](const ::testing::TestParamInfo<LackingTerminal>& info) { return std::string(info.param.name); });

}  // namespace
