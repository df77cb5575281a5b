/*
 * Checks that a frame writer turns the difference between two screens into the expected bytes, and
 * that its record of the terminal follows what it sent. Screens are built as cell grids with a
 * cursor and passed to write_frame with made-up control strings such as "<2,4>" or "{S7}", so an
 * expected output can be read as a list of actions. The shown screen is both input and output:
 * after a call it holds what the terminal now displays, and a second call with it depends on that.
 * Other tests scroll that record directly with scroll_frame, or load real terminfo entries into
 * ncurses' global cur_term before asking for their control strings.
 */
#include "platform/vt/frame_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/terminal/terminfo.h"
#include "platform/vt/substitute.h"
#include "tests/support/cases.h"

// Last: curses defines many short names as macros.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

// Control strings that read as what they do.
pc::FrameCaps readable_caps(bool utf8 = true) {
  pc::FrameCaps caps;
  // Rows and columns are printed as passed, counted from 0, so "<2,4>" in an expected string names
  // cells[2][4].
  caps.move = [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; };
  caps.style = [](std::uint8_t attr) {
    // The widest result, such as "[1e]", takes four characters and the terminating zero.
    char s[8];
    std::snprintf(s, sizeof s, "[%02x]", attr);
    return std::string(s);
  };
  caps.clear = "{clear}";
  caps.hide_cursor = "{hide}";
  caps.show_cursor = "{show}";
  caps.scroll_up = "{up}";
  caps.scroll_down = "{down}";
  caps.charset = utf8 ? pc::Charset() : pc::Charset::ascii();
  return caps;
}

// The same, with every shortcut a terminal may have, each about as long as
// its usual ANSI form: single steps of one byte where terminals have them.
pc::FrameCaps shortcut_caps() {
  // Clear, style, the addressed move and the cursor strings stay as in the plain set, so the
  // writer can still fall back on them when no shortcut is shorter.
  pc::FrameCaps caps = readable_caps();
  // The inner function keeps just the pointer to the name, so the name must outlive the caps; the
  // string literals passed below do. counted("S") called with 7 gives "{S7}".
  auto counted = [](const char* name) {
    return [name](int n) { return "{" + std::string(name) + std::to_string(n) + "}"; };
  };
  // An empty result means that no direct change exists. It is returned for normal, 0x07, so the
  // writer has to use style there: a frame that ends in 0x4F closes with "[07]" and not "~07".
  caps.restyle = [](std::uint8_t, std::uint8_t to) {
    char s[8];
    std::snprintf(s, sizeof s, "~%02x", to);
    return to == 0x07 ? std::string() : std::string(s);
  };
  // The same byte as down below: a line feed on the bottom row scrolls, and on a row above it the
  // cursor just goes down.
  caps.scroll_up = "\n";
  caps.scroll_up_n = counted("S");
  caps.scroll_down_n = counted("T");
  caps.scroll_region = [](int top, int bottom) {
    return "{csr" + std::to_string(top) + "," + std::to_string(bottom) + "}";
  };
  caps.erase_line = "{el}";
  caps.erase_below = "{ed}";
  caps.erase_cells = counted("X");
  caps.left = "\b";
  caps.right = "{>}";
  caps.up = "{^}";
  // Down keeps the column here, which is why reaching the start of the next row takes "\n\r" and
  // not the line feed alone.
  caps.down = "\n";
  caps.left_n = counted("L");
  caps.right_n = counted("R");
  caps.up_n = counted("U");
  caps.down_n = counted("D");
  caps.column = counted("H");
  caps.row = counted("V");
  caps.line_start = "\r";
  return caps;
}

// A text and where it starts. Each byte fills one cell and nothing wraps, so the text must fit
// between col and the end of the row.
struct Put {
  int row, col;
  const char* text;
  std::uint8_t attr = 0x07;
};

// A known terminal screen, blank but for the texts, with its cursor.
pc::TerminalScreen screen_of(const std::vector<Put>& puts, int cursor_row, int cursor_col, bool visible = true) {
  // Size stays at the default of 25 rows and 80 columns. Where puts overlap, the later one wins,
  // since they are written in order.
  pc::TerminalScreen s;
  // Without this the writer would clear first instead of comparing cells.
  s.known = true;
  for (const Put& p : puts)
    for (int i = 0; p.text[i] != '\0'; ++i)
      s.cells[p.row][p.col + i] = pc::Cell{static_cast<std::uint8_t>(p.text[i]), p.attr};
  s.cursor_row = cursor_row;
  s.cursor_col = cursor_col;
  s.cursor_on = visible;
  return s;
}

struct FrameCase {
  const char* name;
  pc::TerminalScreen shown;
  pc::TerminalScreen wanted;
  std::string bytes;
  // A function rather than a value, so that each run builds its own caps and a case that needs no
  // shortcuts can leave the field out.
  pc::FrameCaps (*caps)() = [] { return readable_caps(); };
};

// Makes a failing case print as its name and not as a dump of both screens' bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class WriteFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WriteFrame, SendsOnlyWhatDiffersAndTheShadowBecomesTheWantedScreen) {
  // A copy, because write_frame changes it and the parameter is const.
  pc::TerminalScreen shown = GetParam().shown;
  const pc::TerminalScreen& wanted = GetParam().wanted;
  std::string out;
  pc::FrameCaps caps = GetParam().caps();
  pc::write_frame(pc::wanted_of(wanted), shown, caps, out);
  EXPECT_EQ(out, GetParam().bytes);
  // Compares just the rows and columns in use; cells beyond a smaller screen's size do not count.
  for (int r = 0; r < wanted.rows; ++r)
    for (int c = 0; c < wanted.cols; ++c) {
      ASSERT_EQ(shown.cells[r][c].ch, wanted.cells[r][c].ch) << r << "," << c;
      ASSERT_EQ(shown.cells[r][c].attr, wanted.cells[r][c].attr) << r << "," << c;
    }
  std::string again;
  pc::write_frame(pc::wanted_of(wanted), shown, caps, again);
  EXPECT_EQ(again, "");  // the terminal is up to date: a second frame sends nothing
}

// Default-constructed, without the known flag that screen_of sets, so whatever its cells hold must
// not be relied on.
pc::TerminalScreen unknown() { return pc::TerminalScreen{}; }

// The plain caps have no relative moves, so a gap is either written again or jumped with an
// address. In "ab c" the unchanged blank costs one byte against five for "<0,3>"; nineteen blanks
// before column 20 cost more than the six of "<0,20>". A gap in other attributes is jumped, as
// writing it would need style changes. In the first case the clear leaves the cursor at 0,0, so
// "Hi" needs no move, and "there" ends at column 9, where the cursor is wanted, so none follows.
INSTANTIATE_TEST_SUITE_P(
    Frames, WriteFrame,
    ::testing::Values(
        FrameCase{"AnUnknownTerminalIsClearedAndGetsOnlyTheCellsThatAreNotBlank", unknown(),
                  screen_of({{0, 0, "Hi"}, {2, 4, "there"}}, 2, 9), "{clear}Hi<2,4>there"},
        FrameCase{"NothingChangedSendsNothing", screen_of({{3, 3, "same"}}, 3, 7), screen_of({{3, 3, "same"}}, 3, 7),
                  ""},
        FrameCase{"AnEchoedCharacterIsOneByte", screen_of({{5, 1, "abc"}}, 5, 4), screen_of({{5, 1, "abcd"}}, 5, 5),
                  "d"},
        FrameCase{"AShortUnchangedGapIsWrittenAgainInsteadOfAMove", screen_of({}, 0, 0),
                  screen_of({{0, 0, "ab c"}}, 0, 4), "ab c"},
        FrameCase{"ALongGapIsAMove", screen_of({}, 0, 0), screen_of({{0, 0, "a"}, {0, 20, "b"}}, 0, 21), "a<0,20>b"},
        FrameCase{"AGapInOtherAttributesIsAMove", screen_of({{0, 1, " ", 0x1E}}, 0, 0),
                  screen_of({{0, 0, "a"}, {0, 1, " ", 0x1E}, {0, 2, "b"}}, 0, 3), "a<0,2>b"},
        FrameCase{"AttributesChangeOnlyWhereTheCellsDifferAndEndNormal", screen_of({}, 0, 0),
                  screen_of({{0, 0, "xy", 0x1E}, {0, 2, "z", 0x4F}}, 0, 3), "[1e]xy[4f]z[07]"},
        FrameCase{"TheCursorIsNotTakenOverCellsOfTheAttributesJustLeft", screen_of({{0, 2, " ", 0x1E}}, 0, 0),
                  screen_of({{0, 0, "xy", 0x1E}, {0, 2, " ", 0x1E}}, 0, 3), "[1e]xy[07]<0,3>"},
        FrameCase{"TheCursorMovesToItsPlaceAtTheEnd", screen_of({}, 0, 0), screen_of({{1, 0, "k"}}, 7, 12),
                  "<1,0>k<7,12>"},
        FrameCase{"AHiddenCursorIsHiddenBeforeTheCellsAndNotMoved", screen_of({}, 0, 0),
                  screen_of({{4, 4, "q"}}, 9, 9, false), "{hide}<4,4>q"},
        FrameCase{"AShownCursorIsPlacedThenShown", screen_of({}, 0, 0, false), screen_of({}, 3, 3), "<3,3>{show}"},
        FrameCase{"AfterTheLastColumnTheCursorIsPlacedAgain", screen_of({}, 0, 0),
                  screen_of({{0, 79, "x"}, {1, 0, "y"}}, 1, 1), "<0,79>x<1,0>y"}),
    CaseName());

// Rows of text that no shortcut shortens, "<letter>: the quick brown fox ..." from row `from` on.
std::vector<Put> text_rows(int from, int to, int first_letter = 0) {
  // Static because each Put holds a bare pointer into these strings. They are filled on the first
  // call and not changed after, so the pointers stay valid when the function returns.
  static std::vector<std::string> texts;
  if (texts.empty())
    for (char l = 'a'; l <= 'z'; ++l) texts.push_back(std::string(1, l) + ": the quick brown fox jumps over the dog");
  std::vector<Put> rows;
  // The first row gets the text numbered first_letter, counted from 0 for a, so text_rows(0, 17,
  // 7) puts h to x on rows 0 to 16. The last index must stay below 26.
  for (int r = from; r < to; ++r)
    rows.push_back({r, 0, texts[static_cast<std::size_t>(first_letter + r - from)].c_str()});
  return rows;
}

// Three rows of a heading like none of the text rows.
std::vector<Put> heading() {
  // These rows stay in place while the text below them shifts, which is what makes the writer
  // scroll a region instead of the whole screen.
  return {{0, 0, "QuillMesh Application Generator v1.0"},
          {1, 0, "==================================="},
          {2, 0, "Please do not use commas in answers"}};
}

// Takes the first list by value, so the caller's is left alone. The second is appended and
// therefore wins in screen_of where both cover a cell.
std::vector<Put> with(std::vector<Put> puts, const std::vector<Put>& more) {
  puts.insert(puts.end(), more.begin(), more.end());
  return puts;
}

// Changes the row count alone, so a shifted page must keep its texts on rows 0 to 23.
pc::TerminalScreen rows24(pc::TerminalScreen s) {
  s.rows = 24;
  return s;
}

// Here the cheapest shortcut must win. Shortening "Name: Quill BBS" to "Name:" starts at column 6,
// because column 5 is blank in both; {el} leaves the cursor there and one backspace brings it to
// 5. {X20} likewise does not move the cursor, so nothing follows it. For the page shifted by
// seven, {D23} reaches the bottom row, {S7} brings h to x to rows 0 to 16 and blanks the rest, and
// "new" is written where the cursor already is. With a region the position is addressed again
// after each {csr}, since setting one moves the cursor on real terminals.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, WriteFrame,
    ::testing::Values(
        FrameCase{"BackspaceIsABackStepASpaceAndABackStep", screen_of({{5, 1, "abcd"}}, 5, 5),
                  screen_of({{5, 1, "abc"}}, 5, 4), "\b \b", shortcut_caps},
        FrameCase{"ATypedDigitThatKeepsTheCursorOnItIsTheDigitAndABackStep", screen_of({{9, 0, "Choose:"}}, 9, 8),
                  screen_of({{9, 0, "Choose: 3"}}, 9, 8), "3\b", shortcut_caps},
        FrameCase{"AnOldTailOfARowIsErasedToItsEnd",
                  screen_of(with(text_rows(0, 2), {{2, 0, "Name: Quill BBS"}}), 0, 0),
                  screen_of(with(text_rows(0, 2), {{2, 0, "Name:"}}), 2, 5), "<2,6>{el}\b", shortcut_caps},
        FrameCase{"AGapOfBlanksIsErasedInPlace", screen_of({{0, 0, "axxxxxxxxxxxxxxxxxxxxb"}}, 0, 0),
                  screen_of({{0, 0, "a"}, {0, 21, "b"}}, 0, 1), "a{X20}", shortcut_caps},
        FrameCase{"AFewBlanksAreWrittenAsSpaces", screen_of({{0, 0, "axxxb"}}, 0, 0),
                  screen_of({{0, 0, "a   b"}}, 0, 5), "a   b", shortcut_caps},
        // No REP (CSI b), which terminals that claim it may lack (mosh).
        FrameCase{"ARunOfOneCharacterIsWrittenOut", screen_of({}, 0, 0),
                  screen_of({{3, 10, "=============================="}}, 3, 40),
                  "<3,10>==============================", shortcut_caps},
        FrameCase{"TheRowsBelowTheTextAreErasedInOne", screen_of(with(text_rows(0, 10), text_rows(10, 21, 10)), 0, 0),
                  screen_of(text_rows(0, 10), 10, 0), "{D10}{ed}", shortcut_caps},
        FrameCase{"AttributesChangeWithoutAResetWhereThatIsShorter", screen_of({}, 0, 0),
                  screen_of({{0, 0, "xy", 0x1E}, {0, 2, "z", 0x4F}}, 0, 3), "~1exy~4fz[07]", shortcut_caps},
        FrameCase{"AfterTheLastColumnACarriageReturnComesFirst", screen_of({}, 0, 0),
                  screen_of({{0, 79, "x"}, {1, 0, "y"}}, 1, 1), "{R79}x\r\ny", shortcut_caps},
        FrameCase{"APageShiftedUpIsScrolledAndOnlyTheNewRowWritten", rows24(screen_of(text_rows(0, 24), 0, 0)),
                  rows24(screen_of(with(text_rows(0, 17, 7), {{23, 0, "new"}}), 23, 3)), "{D23}{S7}new", shortcut_caps},
        FrameCase{"APageShiftedUpARowIsALineFeedOnTheBottomRow", rows24(screen_of(text_rows(0, 24), 0, 0)),
                  rows24(screen_of(with(text_rows(0, 23, 1), {{23, 0, "new"}}), 23, 3)), "{D23}\n\rnew", shortcut_caps},
        FrameCase{"APageShiftedUpBelowAHeadingScrollsInARegion",
                  rows24(screen_of(with(heading(), text_rows(3, 24, 3)), 0, 0)),
                  rows24(screen_of(with(heading(), with(text_rows(3, 17, 10), {{23, 0, "new"}})), 23, 3)),
                  "{csr3,23}<23,0>{S7}{csr0,23}<23,0>new", shortcut_caps},
        FrameCase{"APageShiftedDownIsScrolledBack", rows24(screen_of(text_rows(0, 24), 0, 0)),
                  rows24(screen_of(with({{0, 0, "top"}}, text_rows(2, 24)), 0, 3)), "{T2}top", shortcut_caps},
        FrameCase{"AScreenUnlikeTheOldIsClearedFirst", screen_of(text_rows(0, 20), 0, 0),
                  screen_of({{0, 0, "hello"}}, 0, 5), "{clear}hello", shortcut_caps}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

struct MoveCase {
  const char* name;
  int row, col;  // from row 5, column 10 of a blank screen
  std::string bytes;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class CursorMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMove, TakesTheFewestBytes) {
  // Both screens are blank, so the output is nothing but the cursor's way from 5,10 to its target.
  pc::TerminalScreen shown = screen_of({}, 5, 10);
  pc::TerminalScreen wanted = screen_of({}, GetParam().row, GetParam().col);
  std::string out;
  pc::write_frame(pc::wanted_of(wanted), shown, shortcut_caps(), out);
  EXPECT_EQ(out, GetParam().bytes);
}

// The lengths decide. Three steps back take three bytes against four for "{L3}", but five would
// take five, so "{L5}" wins. Column 1 is reached with "\r" and a rewritten blank, two bytes
// against four for "{L9}". For 20,70 the address has seven bytes, while "{D15}{R60}" has ten.
INSTANTIATE_TEST_SUITE_P(Moves, CursorMove,
                         ::testing::Values(MoveCase{"TwoBlanksOnAreWrittenAgain", 5, 12, "  "},
                                           MoveCase{"ThreeBackAreThreeBackSteps", 5, 7, "\b\b\b"},
                                           MoveCase{"BackToNearTheStartIsACarriageReturnAndACellWrittenAgain", 5, 1,
                                                    "\r "},
                                           MoveCase{"FiveBackIsACountedMove", 5, 5, "{L5}"},
                                           MoveCase{"ToTheRowsStartIsACarriageReturn", 5, 0, "\r"},
                                           MoveCase{"ToTheNextRowsStartIsALineFeedAndACarriageReturn", 6, 0, "\n\r"},
                                           MoveCase{"UpInTheSameColumnIsACountedMove", 2, 10, "{U3}"},
                                           MoveCase{"DownInTheSameColumnIsALineFeed", 6, 10, "\n"},
                                           MoveCase{"FarInBothIsTheAddressedMove", 20, 70, "<20,70>"}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(FrameWriter, ALineFeedThatReturnsIsUsedOnlyForTheNextRowsStart) {
  pc::FrameCaps caps = shortcut_caps();
  // With down gone, the line feed is known just as next_line, which also returns to column 0. It
  // suits 6,0, but for 6,10 the column would be lost, so the counted "{D1}" is expected.
  caps.down.clear();
  caps.next_line = "\n";
  // Tuple deduction turns both literals into const char*, so the two tuples share one type and can
  // stand in one list. The comparison with out is still by content, as out is a std::string.
  for (auto [row, col, bytes] : {std::tuple{6, 0, "\n"}, std::tuple{6, 10, "{D1}"}}) {
    pc::TerminalScreen shown = screen_of({}, 5, 10);
    pc::TerminalScreen wanted = screen_of({}, row, col);
    std::string out;
    pc::write_frame(pc::wanted_of(wanted), shown, caps, out);
    EXPECT_EQ(out, bytes) << row << "," << col;
  }
}

TEST(FrameWriter, AScrollOnATallerTerminalIsAlwaysInARegionThatEndsWithTheFrame) {
  pc::TerminalScreen shown = rows24(screen_of(text_rows(0, 24), 0, 0));
  pc::TerminalScreen wanted = rows24(screen_of(with(text_rows(0, 17, 7), {{23, 0, "new"}}), 23, 3));
  std::string out;
  // The last argument is the terminal's real height. Rows 24 to 29 lie below the frame and must
  // not move, so the scroll is confined to rows 0 to 23 and the region is then set back to the
  // full 0 to 29. Without the argument the same change gives "{D23}{S7}new".
  pc::write_frame(pc::wanted_of(wanted), shown, shortcut_caps(), out, 30);
  EXPECT_EQ(out, "{csr0,23}<23,0>{S7}{csr0,29}<23,0>new");
}

TEST(FrameWriter, GlyphsAreUtf8OrAsciiStandInsNeverControlCodes) {
  pc::TerminalScreen wanted = screen_of({}, 0, 3);
  // Sent raw, this byte would be a control code and not a glyph.
  wanted.cells[0][0].ch = 0x01;  // U+263A
  wanted.cells[0][1].ch = 0xB0;  // U+2591
  wanted.cells[0][2].ch = 0x82;  // U+00E9
  pc::TerminalScreen shown = screen_of({}, 0, 0);
  std::string out;
  pc::write_frame(pc::wanted_of(wanted), shown, readable_caps(true), out);
  EXPECT_EQ(out, "\xE2\x98\xBA\xE2\x96\x91\xC3\xA9");
  // The first frame made shown equal to wanted, so without a fresh blank screen the second call
  // would send nothing.
  shown = screen_of({}, 0, 0);
  out.clear();
  pc::write_frame(pc::wanted_of(wanted), shown, readable_caps(false), out);
  // The first two are taken from cp437_substitute itself, so the test holds the writer to that
  // function and not to its choice of characters. Only the plain e for 0x82 is fixed here.
  std::string stand_ins = {pc::cp437_substitute(0x01), pc::cp437_substitute(0xB0), 'e'};
  EXPECT_EQ(out, stand_ins);
}

TEST(FrameWriter, ATerminalWhoseLastCellScrollsKeepsItsBottomRightCell) {
  pc::FrameCaps caps = readable_caps();
  caps.last_cell_scrolls = true;
  pc::TerminalScreen shown = screen_of({}, 0, 0);
  std::string out;
  // The b falls on row 24, column 79, the bottom right cell of a 25 by 80 screen.
  pc::TerminalScreen wanted = screen_of({{24, 78, "ab"}}, 0, 0);
  pc::write_frame(pc::wanted_of(wanted), shown, caps, out);
  EXPECT_EQ(out, "<24,78>a<0,0>");
  // The record must say what the terminal displays, not what was wanted: the b was not sent, so
  // the cell stays blank.
  EXPECT_EQ(shown.cells[24][79].ch, ' ');
}

TEST(FrameWriter, AnotherSizeClearsAndWritesEverything) {
  pc::TerminalScreen shown = screen_of({{0, 0, "old"}}, 0, 3);
  pc::TerminalScreen wanted = screen_of({{0, 0, "old"}}, 0, 3);
  // The texts and the cursor are equal, so the row count is the sole reason for the clear and for
  // "old" being sent again.
  wanted.rows = 24;
  std::string out;
  pc::write_frame(pc::wanted_of(wanted), shown, readable_caps(), out);
  EXPECT_EQ(out, "{clear}old");
  EXPECT_EQ(shown.rows, 24);
}

TEST(FrameWriter, AScrollMovesTheShadowSoThatOnlyTheNewRowsAreWritten) {
  std::vector<Put> rows;
  // One letter more than the 24 rows, so that the page moved down by one row can end in y.
  static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y"};
  for (int r = 0; r < 24; ++r) rows.push_back({r, 0, kLetters[r]});
  pc::TerminalScreen shown = screen_of(rows, 0, 0);
  shown.rows = 24;
  std::string out;
  // A positive count moves the text up: b reaches row 0 and the bottom row goes blank, in the
  // record as well as on the terminal.
  ASSERT_TRUE(pc::scroll_frame(1, shown, readable_caps(), out));
  EXPECT_EQ(out, "<23,0>{up}");
  EXPECT_EQ(shown.cells[0][0].ch, 'b');
  EXPECT_EQ(shown.cells[23][0].ch, ' ');
  // The page one row further down: rows b to y.
  std::vector<Put> moved;
  for (int r = 0; r < 24; ++r) moved.push_back({r, 0, kLetters[r + 1]});
  pc::TerminalScreen wanted = screen_of(moved, 23, 1);
  wanted.rows = 24;
  out.clear();
  pc::write_frame(pc::wanted_of(wanted), shown, readable_caps(), out);
  // Rows 0 to 22 already match after the scroll, so a single letter is sent. Row 23 is addressed
  // again although the scroll went there too.
  EXPECT_EQ(out, "<23,0>y");
  out.clear();
  // A negative count moves the text down, from the top row. These caps have no counted scroll, so
  // {down} is sent twice, and b goes from row 0 to row 2.
  ASSERT_TRUE(pc::scroll_frame(-2, shown, readable_caps(), out));
  EXPECT_EQ(out, "<0,0>{down}{down}");
  EXPECT_EQ(shown.cells[2][0].ch, 'b');
  EXPECT_EQ(shown.cells[0][0].ch, ' ');
}

TEST(FrameWriter, ATerminalThatCannotScrollOrAScrollPastTheScreenIsRefused) {
  pc::TerminalScreen shown = screen_of({{3, 0, "x"}}, 0, 0);
  pc::FrameCaps caps = readable_caps();
  std::string out;
  // The screen has 25 rows, so a scroll by 25 would leave none of its text.
  EXPECT_FALSE(pc::scroll_frame(25, shown, caps, out));
  // These caps have no counted scroll up either, so nothing is left to scroll with. A refusal must
  // leave both the output and the record as they were.
  caps.scroll_up.clear();
  EXPECT_FALSE(pc::scroll_frame(1, shown, caps, out));
  EXPECT_EQ(out, "");
  EXPECT_EQ(shown.cells[3][0].ch, 'x');
}

// The control strings of real terminfo entries.
struct TerminfoCase {
  const char* term;
  std::string move_2_5;  // cup to row 2, column 5
  std::string style_1e;  // yellow on blue
  std::string style_70;  // black on white
  std::string normal;
  bool last_cell_scrolls;
};

void PrintTo(const TerminfoCase& c, std::ostream* os) { *os << c.term; }

class TerminfoCaps : public ::testing::TestWithParam<TerminfoCase> {};

TEST_P(TerminfoCaps, AreTheEntrysOwn) {
  int err = 0;
  // Makes the entry the current terminal in cur_term, which terminfo_frame_caps relies on, as it
  // is given no terminal name. Passing err makes setupterm report a missing entry through its
  // result instead of ending the program. The entry must be installed on the machine that runs the
  // tests.
  ASSERT_EQ(setupterm(GetParam().term, STDERR_FILENO, &err), OK) << GetParam().term;
  pc::FrameCaps caps = pc::terminfo_frame_caps(pc::Charset());
  EXPECT_EQ(caps.move(2, 5), GetParam().move_2_5);
  EXPECT_EQ(caps.style(0x1E), GetParam().style_1e);
  EXPECT_EQ(caps.style(0x70), GetParam().style_70);
  EXPECT_EQ(caps.style(0x07), GetParam().normal);
  EXPECT_EQ(caps.last_cell_scrolls, GetParam().last_cell_scrolls);
  EXPECT_FALSE(caps.clear.empty());
  // Released after the last use of caps, before the next case loads its own entry.
  del_curterm(cur_term);
}

// The address counts from 1, so row 2, column 5 becomes "3;6". In an attribute the high digit is
// the background and the low one the foreground, with 8 for bright. PC colours swap red and blue
// against ANSI: in 0x1E background 1 is blue, ANSI 4, hence "\x1b[44m", and foreground 14 is
// bright plus 6, ANSI 3, hence bold and "\x1b[33m" where there are eight colours.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoCaps,
                         ::testing::Values(
                             // 256 colours: bright yellow is colour 11.
                             TerminfoCase{"xterm-256color", "\x1b[3;6H", "\x1b(B\x1b[m\x1b[93m\x1b[44m",
                                          "\x1b(B\x1b[m\x1b[30m\x1b[47m", "\x1b(B\x1b[m", false},
                             // Eight colours: bright is bold.
                             TerminfoCase{"linux", "\x1b[3;6H", "\x1b[m\x0f\x1b[1m\x1b[33m\x1b[44m",
                                          "\x1b[m\x0f\x1b[30m\x1b[47m", "\x1b[m\x0f", false},
                             // No colours: a background is reverse video, a bright foreground
                             // bold; the padding its entry asks for is left out.
                             TerminfoCase{"vt100", "\x1b[3;6H", "\x1b[m\x0f\x1b[7m\x1b[1m", "\x1b[m\x0f\x1b[7m",
                                          "\x1b[m\x0f", false},
                             // Auto margins without the pending wrap: the last cell would scroll.
                             TerminfoCase{"ansi", "\x1b[3;6H", "\x1b[0;10m\x1b[1m\x1b[33m\x1b[44m",
                                          "\x1b[0;10m\x1b[30m\x1b[47m", "\x1b[0;10m", true}),
                         [](const ::testing::TestParamInfo<TerminfoCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so
                           // xterm-256color becomes xterm_256color.
                           for (const char* p = info.param.term; *p != '\0'; ++p) name += (*p == '-') ? '_' : *p;
                           return name;
                         });

}  // namespace

namespace {

// From one attribute to another without the reset, where nothing is to be
// turned off; "" where only the reset can (to normal, or bold to go).
TEST(TerminfoCaps, RestyleChangesOnlyWhatDiffers) {
  struct Change {
    const char* term;
    std::uint8_t from, to;
    std::string bytes;
  };
  // From 0x1E to 0x1F the background stays, so just the foreground is sent; to 0x4E it is the
  // other way round, with PC red 4 as ANSI 1. On linux, 0x16 to 0x1E merely adds bold, while the
  // way back has to turn bold off and gives "".
  const Change changes[] = {
      {"xterm-256color", 0x07, 0x1E, "\x1b[93m\x1b[44m"},
      {"xterm-256color", 0x1E, 0x1F, "\x1b[97m"},
      {"xterm-256color", 0x1E, 0x4E, "\x1b[41m"},
      {"xterm-256color", 0x1E, 0x07, ""},
      {"linux", 0x07, 0x1E, "\x1b[1m\x1b[33m\x1b[44m"},
      {"linux", 0x16, 0x1E, "\x1b[1m"},
      {"linux", 0x1E, 0x16, ""},
      {"vt100", 0x07, 0x70, "\x1b[7m"},
      {"vt100", 0x70, 0x07, ""},
  };
  for (const Change& c : changes) {
    int err = 0;
    ASSERT_EQ(setupterm(c.term, STDERR_FILENO, &err), OK) << c.term;
    pc::FrameCaps caps = pc::terminfo_frame_caps(pc::Charset());
    // The casts print the attributes as numbers; a std::uint8_t would go to the stream as a
    // character.
    EXPECT_EQ(caps.restyle(c.from, c.to), c.bytes) << c.term << " " << int(c.from) << " to " << int(c.to);
    del_curterm(cur_term);
  }
}

}  // namespace
