#include "platform/vt/frame_writer.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/vt/cursor_move.h"
#include "platform/vt/render_row.h"

namespace pc {

namespace {

constexpr std::uint8_t kNormal = 0x07;
// What a cursor move after an erase in place is taken to cost, at the least.
constexpr std::size_t kMoveAfterErase = 3;

bool same(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

// A cell that an erase in normal attributes gives: a space in normal attributes.
bool blank(Cell cell, const Charset& charset) {
  if (cell.attr != kNormal) return false;
  char glyph[kGlyphUtf8Bytes];
  return render_glyph(cell.ch, charset, glyph) == 1 && glyph[0] == ' ';
}

bool same_row(const Cell* a, const Cell* b, int cols) {
  for (int c = 0; c < cols; ++c)
    if (!same(a[c], b[c])) return false;
  return true;
}

bool blank_row(const Cell* row, int cols, const Charset& charset) {
  for (int c = 0; c < cols; ++c)
    if (!blank(row[c], charset)) return false;
  return true;
}

std::uint64_t row_hash(const Cell* row, int cols) {
  std::uint64_t h = 14695981039346656037u;  // FNV-1a
  for (int c = 0; c < cols; ++c) h = ((h ^ row[c].ch) * 1099511628211u ^ row[c].attr) * 1099511628211u;
  return h;
}

void blank_screen(TerminalScreen& s, int rows, int cols) {
  s.rows = rows;
  s.cols = cols;
  for (auto& row : s.cells)
    for (Cell& cell : row) cell = Cell{};
  s.cursor_row = s.cursor_col = 0;
  s.known = true;
}

// Rows top..bottom of the shadow moved up by n (down when negative), the rows that come in blank.
void shift_rows(TerminalScreen& s, int top, int bottom, int n) {
  if (n > 0) {
    for (int r = top; r <= bottom; ++r)
      for (int c = 0; c < s.cols; ++c) s.cells[r][c] = r + n <= bottom ? s.cells[r + n][c] : Cell{};
  } else {
    for (int r = bottom; r >= top; --r)
      for (int c = 0; c < s.cols; ++c) s.cells[r][c] = r + n >= top ? s.cells[r + n][c] : Cell{};
  }
}

// A scroll of rows top..bottom by `shift` (up when positive) that brings
// rows of the shadow where the wanted screen has them.
struct Scroll {
  int top, bottom, shift;
};

// One way to the wanted screen, written into its own buffer and shadow so
// that the shortest of several can be kept.
class Frame {
 public:
  Frame(const WantedScreen& wanted, const TerminalScreen& shown, const FrameCaps& caps, int terminal_rows)
      : wanted_(wanted),
        shown_(shown),
        caps_(caps),
        terminal_rows_(terminal_rows > 0 ? terminal_rows : wanted.rows),
        pen_{shown.cursor_row, shown.cursor_col} {}

  // The screen cleared first, everything then written on the blank one.
  void clear() {
    set_attr(kNormal);
    out_ += caps_.clear;
    blank_screen(shown_, wanted_.rows, wanted_.cols);
    pen_.row = pen_.col = 0;
  }

  // For a terminal that cannot clear: whatever it shows, every cell is
  // written, the blanks too (as spaces, or erased to the end of the row).
  void overwrite() {
    blank_screen(shown_, wanted_.rows, wanted_.cols);
    for (int r = 0; r < wanted_.rows; ++r)
      for (int c = 0; c < wanted_.cols; ++c) {
        const Cell& want = wanted_.cells[r][c];
        shown_.cells[r][c] = Cell{static_cast<std::uint8_t>(want.ch ^ 1), want.attr};  // unlike the wanted cell
      }
    shown_.cursor_row = shown_.cursor_col = -1;
    pen_.row = pen_.col = -1;
  }

  // False when the terminal cannot scroll so.
  bool scroll(const Scroll& s) {
    int n = std::abs(s.shift);
    const std::string& step = s.shift > 0 ? caps_.scroll_up : caps_.scroll_down;
    const FrameCaps::Count& steps = s.shift > 0 ? caps_.scroll_up_n : caps_.scroll_down_n;
    if (step.empty() && !steps) return false;
    bool whole = s.top == 0 && s.bottom == wanted_.rows - 1 && terminal_rows_ == wanted_.rows;
    if (!whole && !caps_.scroll_region) return false;
    set_attr(kNormal);  // the rows that come in take the pen's background
    if (!whole) {
      out_ += caps_.scroll_region(s.top, s.bottom);
      pen_.row = pen_.col = -1;
    }
    go_to(s.shift > 0 ? s.bottom : s.top, pen_.col >= 0 ? pen_.col : 0);
    std::string by_one;
    for (int i = 0; i < n && !step.empty(); ++i) by_one += step;
    bool counted = steps && (step.empty() || steps(n).size() < by_one.size());
    out_ += counted ? steps(n) : by_one;
    // Whether a line feed also returns the carriage depends on the terminal's modes.
    if (!counted && s.shift > 0) pen_.col = -1;
    if (!whole) {
      out_ += caps_.scroll_region(0, terminal_rows_ - 1);
      pen_.row = -1;
    }
    shift_rows(shown_, s.top, s.bottom, s.shift);
    return true;
  }

  // Every row that differs, the rows from erase_row on (where all are blank)
  // by one erase to the end of the screen; then the cursor.
  void write(int erase_row) {
    if (shown_.cursor_on && !wanted_.cursor_on) out_ += caps_.hide_cursor;
    for (int r = 0; r < wanted_.rows; ++r) {
      if (same_row(wanted_.cells[r], shown_.cells[r], wanted_.cols)) continue;
      if (r >= erase_row) {
        erase_below(r);
        break;
      }
      write_row(r);
    }
    set_attr(kNormal);
    if (wanted_.cursor_on) {
      go_to(wanted_.cursor_row, wanted_.cursor_col);
      if (!shown_.cursor_on) out_ += caps_.show_cursor;
    }
    shown_.cursor_row = pen_.row;
    shown_.cursor_col = pen_.col;
    shown_.cursor_on = wanted_.cursor_on;
  }

  // Whether a row from `row` on is still to change.
  bool differs_from(int row) const {
    for (int r = row; r < wanted_.rows; ++r)
      if (!same_row(wanted_.cells[r], shown_.cells[r], wanted_.cols)) return true;
    return false;
  }

  const std::string& bytes() const { return out_; }
  const TerminalScreen& shown() const { return shown_; }

 private:
  void go_to(int row, int col) {
    if (pen_.row == row && pen_.col == col) return;
    out_ += cursor_move(pen_, row, col, shown_, caps_);
    pen_.row = row;
    pen_.col = col;
  }

  std::string style_to(std::uint8_t attr) const {
    std::string s = caps_.style(attr);
    if (caps_.restyle) {
      std::string shorter = caps_.restyle(pen_.attr, attr);
      if (!shorter.empty() && shorter.size() < s.size()) s = shorter;
    }
    return s;
  }

  void set_attr(std::uint8_t attr) {
    if (attr == pen_.attr) return;
    out_ += style_to(attr);
    pen_.attr = attr;
  }

  // The pen after n cells written from its column.
  void advance(int n) {
    pen_.col += n;
    if (pen_.col < wanted_.cols) return;
    // Past the last column terminals differ; without the pending wrap the
    // cursor is on the next row.
    pen_.col = -1;
    if (caps_.last_cell_scrolls) pen_.row = -1;
  }

  void put(int r, int c) {
    const Cell& cell = wanted_.cells[r][c];
    go_to(r, c);
    set_attr(cell.attr);
    char glyph[3];  // never a control code, whatever the byte
    out_.append(glyph, render_glyph(cell.ch, caps_.charset, glyph));
    shown_.cells[r][c] = cell;
    advance(1);
  }

  // Cells c..c+n-1 of the row taken as the wanted ones, as an erase gives them.
  void erased(int r, int c, int n) {
    for (int k = c; k < c + n; ++k) shown_.cells[r][k] = wanted_.cells[r][k];
  }

  void write_row(int r) {
    const Cell* want = wanted_.cells[r];
    Cell* have = shown_.cells[r];
    int cols = wanted_.cols;
    // Such a terminal would scroll the whole screen: its bottom right cell stays as it is.
    int last = caps_.last_cell_scrolls && r == wanted_.rows - 1 ? cols - 1 : cols;
    // From `tail` on the wanted row is blank; from the first cell there that
    // differs one erase to the end of the row may do.
    int tail = cols;
    while (tail > 0 && blank(want[tail - 1], caps_.charset)) --tail;
    int from = tail;
    while (from < last && same(want[from], have[from])) ++from;
    int differing = 0;
    for (int c = from; c < last; ++c) differing += same(want[c], have[c]) ? 0 : 1;
    bool erase_tail = !caps_.erase_line.empty() && differing > 0 &&
                      caps_.erase_line.size() + (pen_.attr == kNormal ? 0 : style_to(kNormal).size()) <
                          static_cast<std::size_t>(differing);
    int end = erase_tail ? from : last;
    for (int c = 0; c < end;) {
      if (same(want[c], have[c])) {
        ++c;
      } else if (int n = erase_run(r, c, end)) {
        c += n;
      } else {
        put(r, c++);
      }
    }
    if (erase_tail) {
      go_to(r, from);
      set_attr(kNormal);
      out_ += caps_.erase_line;
      erased(r, from, cols - from);
    }
  }

  // A run of blanks from c erased in place, when that is shorter: its length, or 0.
  int erase_run(int r, int c, int end) {
    if (!caps_.erase_cells || !blank(wanted_.cells[r][c], caps_.charset)) return 0;
    int span = 0;  // up to the last cell of the run that differs
    for (int k = c; k < end && blank(wanted_.cells[r][k], caps_.charset); ++k)
      if (!same(wanted_.cells[r][k], shown_.cells[r][k])) span = k - c + 1;
    std::string erase = caps_.erase_cells(span);
    std::size_t cost = erase.size() + kMoveAfterErase + (pen_.attr == kNormal ? 0 : style_to(kNormal).size());
    if (cost >= static_cast<std::size_t>(span)) return 0;
    go_to(r, c);
    set_attr(kNormal);
    out_ += erase;
    erased(r, c, span);
    return span;
  }

  // From the first cell of row r that differs to the end of the screen, all blank.
  void erase_below(int r) {
    int c = 0;
    while (same(wanted_.cells[r][c], shown_.cells[r][c])) ++c;
    go_to(r, c);
    set_attr(kNormal);
    out_ += caps_.erase_below;
    erased(r, c, wanted_.cols - c);
    for (int k = r + 1; k < wanted_.rows; ++k) erased(k, 0, wanted_.cols);
  }

  const WantedScreen& wanted_;
  TerminalScreen shown_;
  const FrameCaps& caps_;
  int terminal_rows_;
  Pen pen_;
  std::string out_;
};

// The scrolls worth trying: for each shift, the longest run of wanted rows
// that the shadow has that far away, where it holds rows with text that are
// not in place already; the best of each direction, over its own rows and
// over the whole screen.
std::vector<Scroll> scrolls_to_try(const WantedScreen& wanted, const TerminalScreen& shown, const Charset& charset) {
  int rows = wanted.rows;
  std::vector<bool> text(rows), in_place(rows);
  std::vector<std::uint64_t> want_hash(rows), have_hash(rows);
  int differing = 0;
  for (int r = 0; r < rows; ++r) {
    in_place[r] = same_row(wanted.cells[r], shown.cells[r], wanted.cols);
    differing += in_place[r] ? 0 : 1;
  }
  if (differing < 2) return {};  // no scroll is shorter than writing a row
  for (int r = 0; r < rows; ++r) {
    text[r] = !blank_row(wanted.cells[r], wanted.cols, charset);
    want_hash[r] = row_hash(wanted.cells[r], wanted.cols);
    have_hash[r] = row_hash(shown.cells[r], wanted.cols);
  }
  Scroll best[2] = {};
  int best_gain[2] = {0, 0};
  for (int shift = 1 - rows; shift < rows; ++shift) {
    if (shift == 0) continue;
    int run_start = -1, gain = 0;
    for (int r = 0; r <= rows; ++r) {
      int from = r + shift;
      bool match = r < rows && from >= 0 && from < rows && want_hash[r] == have_hash[from] &&
                   same_row(wanted.cells[r], shown.cells[from], wanted.cols);
      if (match) {
        if (run_start < 0) run_start = r, gain = 0;
        if (text[r] && !in_place[r]) ++gain;
        continue;
      }
      int way = shift > 0 ? 0 : 1;
      if (run_start >= 0 && gain > best_gain[way]) {
        best_gain[way] = gain;
        best[way] = shift > 0 ? Scroll{run_start, r - 1 + shift, shift} : Scroll{run_start + shift, r - 1, shift};
      }
      run_start = -1;
    }
  }
  std::vector<Scroll> out;
  for (int way = 0; way < 2; ++way) {
    if (best_gain[way] == 0) continue;
    out.push_back(best[way]);
    if (best[way].top != 0 || best[way].bottom != rows - 1) out.push_back({0, rows - 1, best[way].shift});
  }
  return out;
}

// The runs of one cell that is not blank in the wanted screen: on a blank
// screen each takes a byte at least.
std::size_t text_runs(const WantedScreen& wanted, const Charset& charset) {
  std::size_t runs = 0;
  for (int r = 0; r < wanted.rows; ++r)
    for (int c = 0; c < wanted.cols; ++c) {
      const Cell& cell = wanted.cells[r][c];
      if (!blank(cell, charset) && (c == 0 || !same(cell, wanted.cells[r][c - 1]))) ++runs;
    }
  return runs;
}

// The first row from which every wanted row is blank; rows when the last is not.
int blank_from(const WantedScreen& wanted, const Charset& charset) {
  int r = wanted.rows;
  while (r > 0 && blank_row(wanted.cells[r - 1], wanted.cols, charset)) --r;
  return r;
}

}  // namespace

void write_frame(const WantedScreen& wanted, TerminalScreen& shown, const FrameCaps& caps, std::string& out,
                 int terminal_rows) {
  bool known = shown.known && shown.rows == wanted.rows && shown.cols == wanted.cols;
  int erase_row = caps.erase_below.empty() ? wanted.rows : blank_from(wanted, caps.charset);
  std::optional<Frame> best;
  auto keep = [&](Frame f) {
    if (!best || f.bytes().size() < best->bytes().size()) best.emplace(std::move(f));
  };
  // Each start written out, and also with the rows below the text erased
  // in one where any of them is still to change.
  auto try_from = [&](const Frame& start) {
    if (start.differs_from(erase_row)) {
      Frame erased = start;
      erased.write(erase_row);
      keep(std::move(erased));
    }
    Frame plain = start;
    plain.write(wanted.rows);
    keep(std::move(plain));
  };
  if (known) {
    try_from(Frame(wanted, shown, caps, terminal_rows));
    for (const Scroll& s : scrolls_to_try(wanted, shown, caps.charset)) {
      Frame scrolled(wanted, shown, caps, terminal_rows);
      if (scrolled.scroll(s)) try_from(scrolled);
    }
  }
  // The screen cleared first, where that can be shorter: it takes the clear
  // and at least a byte for each run of text. A terminal that cannot clear
  // has an unknown screen written over whole.
  if (!known && caps.clear.empty()) {
    Frame overwritten(wanted, shown, caps, terminal_rows);
    overwritten.overwrite();
    try_from(overwritten);
  } else if (!known || (!caps.clear.empty() && caps.clear.size() < best->bytes().size() &&
                        caps.clear.size() + text_runs(wanted, caps.charset) < best->bytes().size())) {
    Frame cleared(wanted, shown, caps, terminal_rows);
    cleared.clear();
    try_from(cleared);
  }
  out += best->bytes();
  shown = best->shown();
}

bool scroll_frame(int rows, TerminalScreen& shown, const FrameCaps& caps, std::string& out) {
  const std::string& step = rows > 0 ? caps.scroll_up : caps.scroll_down;
  if (!shown.known || rows == 0 || step.empty()) return false;
  int n = rows > 0 ? rows : -rows;
  if (n >= shown.rows) return false;  // nothing would stay: a plain frame is as short
  out += caps.move(rows > 0 ? shown.rows - 1 : 0, 0);
  for (int i = 0; i < n; ++i) out += step;
  shift_rows(shown, 0, shown.rows - 1, rows);
  // Whether a line feed also returns the carriage depends on the terminal's modes.
  shown.cursor_row = shown.cursor_col = -1;
  return true;
}

}  // namespace pc
