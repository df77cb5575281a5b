// The cursor and character routines on the headless PC.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "screen/screen.h"
#include "tests/support/pc_test.h"

namespace {

class VideoTest : public PcTest {
 protected:
  // A text mode through the BIOS (INT 10h 00h): mode 1 has 40 columns, mode 3 80.
  static void set_mode(int mode) { call(0x10, pc::word(0x00, static_cast<std::uint8_t>(mode))); }
  // The cursor as curget reports it, row first. Both start at -1, which no test expects, so a
  // curget that stored nothing would show.
  static std::pair<int, int> cursor() {
    int row = -1, col = -1;
    curget(&row, &col);
    return {row, col};
  }
};

TEST_F(VideoTest, CurgetGivesBackEveryCellThatCurlocatSet) {
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      curlocat(row, col);
      ASSERT_EQ(cursor(), std::make_pair(row, col));
      // cursor_row() and cursor_col() read the position without curget, so a matching error in
      // curlocat and curget cannot cancel out.
      ASSERT_EQ(cursor_row(), row);
      ASSERT_EQ(cursor_col(), col);
    }
  }
}

TEST_F(VideoTest, CurlocatHandsOnlyTheLow8BitsToTheBios) {
  // 0x103 and 0x207 lose their high bytes and arrive as row 3, column 7.
  curlocat(0x100 + 3, 0x200 + 7);
  EXPECT_EQ(cursor(), std::make_pair(3, 7));
}

TEST_F(VideoTest, GotoxyIsColumnFirstFromOneAndCurgetRowFirstFromZero) {
  dos::gotoxy(1, 1);
  EXPECT_EQ(cursor(), std::make_pair(0, 0));
  dos::gotoxy(10, 5);
  EXPECT_EQ(cursor(), std::make_pair(4, 9));
  dos::gotoxy(80, 25);
  EXPECT_EQ(cursor(), std::make_pair(24, 79));
  // And the other way round: the console prints where curlocat put the cursor.
  curlocat(11, 15);
  dos::printf("x");
  EXPECT_EQ(text_at(11, 15, 1), "x");
}

TEST_F(VideoTest, WrtchKeepsTheAttributesAndTheCursor) {
  // Gives each column its own attribute, 0x10 to 0x5F, so that one overwritten or moved to a
  // neighbour is noticed below.
  for (int col = 0; col < 80; ++col) put_cell(6, col, ' ', static_cast<std::uint8_t>(0x10 + col));
  for (int count : {1, 2, 7}) {
    curlocat(6, 20);
    // The letter depends on the count: B for 1, C for 2, H for 7. Each run starts at column 20 and
    // covers the one before.
    wrtch(count, 'A' + count);
    EXPECT_EQ(cursor(), std::make_pair(6, 20)) << "count " << count;
    EXPECT_EQ(text_at(6, 20, count), std::string(static_cast<std::size_t>(count), static_cast<char>('A' + count)));
  }
  // Columns 19 to 27: the seven H fill 20 to 26, and the blank at either end shows that the run
  // went no further.
  EXPECT_EQ(text_at(6, 19, 9), " HHHHHHH ");  // the runs of 1 and 2 written over
  for (int col = 0; col < 80; ++col) EXPECT_EQ(pc::video().cells[0][6][col].attr, 0x10 + col) << "column " << col;
}

TEST_F(VideoTest, WrtchHandsTheCharacterCodeOnUnchanged) {
  curlocat(2, 0);
  // Among these are tab, carriage return and escape, which must land in the cell as characters and
  // not act as controls. The cursor stays put, so each code replaces the last in the same cell.
  for (int ch : {0x01, 0x09, 0x0D, 0x1B, 0x7F, 0xB3, 0xFF}) {
    wrtch(1, ch);
    EXPECT_EQ(pc::video().cells[0][2][0].ch, ch);
  }
  wrtch(1, 0x100 + 'q');  // only the low 8 bits reach the BIOS
  EXPECT_EQ(text_at(2, 0, 1), "q");
}

TEST_F(VideoTest, EveryRoutineAddressesThePageActiveAtThatCall) {
  select_page(2);
  curlocat(5, 6);
  wrtch(3, 'z');
  EXPECT_EQ(pc::video().row[2], 5);
  EXPECT_EQ(pc::video().col[2], 6);
  EXPECT_EQ(pc::video().cells[2][5][6].ch, 'z');
  EXPECT_EQ(pc::video().cells[2][5][8].ch, 'z');
  // cursor_row() and text_at() look at page 0, whereas curget follows the active page.
  EXPECT_EQ(cursor_row(), 0);  // page 0 untouched
  EXPECT_EQ(text_at(5, 6, 3), "   ");
  EXPECT_EQ(curfwd(), 0);
  EXPECT_EQ(cursor(), std::make_pair(5, 7));

  int mode = -1, cols = -1, page = -1;
  getscmod(&mode, &cols, &page);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(cols, 80);
  EXPECT_EQ(page, 2);

  // Each page keeps its own cursor: page 0 still has it in the corner after the moves on page 2.
  select_page(0);
  EXPECT_EQ(cursor(), std::make_pair(0, 0));
}

TEST_F(VideoTest, GetscmodReportsModeColumnsAndPage) {
  // The mode comes first because a BIOS mode set makes page 0 active again.
  set_mode(1);
  select_page(7);
  int mode = -1, cols = -1, page = -1;
  getscmod(&mode, &cols, &page);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(cols, 40);
  EXPECT_EQ(page, 7);
}

struct Step {
  int (*step)();         // curback or curfwd
  int width;
  int row, col;          // where the cursor stands
  // 0 when the cursor moved, -1 when it could not; then to_row and to_col repeat row and col.
  int result;            // what the step gives
  int to_row, to_col;    // where the cursor is then
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case in place of
// the raw bytes of the struct.
void PrintTo(const Step& s, std::ostream* os) {
  *os << (s.step == curback ? "curback" : "curfwd") << " on " << s.width << " columns from (" << s.row
      << ", " << s.col << ")";
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CursorStepTest : public VideoTest, public ::testing::WithParamInterface<Step> {};

TEST_P(CursorStepTest, MovesOrGivesMinusOneAndStays) {
  const Step& s = GetParam();
  set_mode(s.width == 40 ? 1 : 3);
  // Stops here if the mode did not give the width, since the expected wrap column depends on it.
  ASSERT_EQ(pc::video().cols, s.width);
  curlocat(s.row, s.col);
  EXPECT_EQ(s.step(), s.result);
  EXPECT_EQ(cursor(), std::make_pair(s.to_row, s.to_col));
}

// curback: one column left, never to the row above.
INSTANTIATE_TEST_SUITE_P(Curback, CursorStepTest,
                         ::testing::Values(Step{curback, 80, 0, 0, -1, 0, 0}, Step{curback, 80, 12, 0, -1, 12, 0},
                                           Step{curback, 80, 24, 0, -1, 24, 0}, Step{curback, 80, 5, 1, 0, 5, 0},
                                           Step{curback, 80, 24, 79, 0, 24, 78},
                                           Step{curback, 40, 3, 39, 0, 3, 38},
                                           Step{curback, 40, 3, 0, -1, 3, 0}));

// curfwd: one column right, wrapping after the last column, stopping in row 24.
INSTANTIATE_TEST_SUITE_P(
    Curfwd, CursorStepTest,
    ::testing::Values(Step{curfwd, 80, 0, 0, 0, 0, 1}, Step{curfwd, 80, 7, 78, 0, 7, 79},
                      Step{curfwd, 80, 7, 79, 0, 8, 0}, Step{curfwd, 80, 23, 79, 0, 24, 0},
                      Step{curfwd, 80, 24, 79, -1, 24, 79}, Step{curfwd, 80, 24, 10, 0, 24, 11},
                      Step{curfwd, 80, 24, 78, 0, 24, 79}, Step{curfwd, 40, 3, 38, 0, 3, 39},
                      Step{curfwd, 40, 3, 39, 0, 4, 0}, Step{curfwd, 40, 23, 39, 0, 24, 0},
                      Step{curfwd, 40, 24, 39, -1, 24, 39},
                      // Beyond the last column (curlocat checks nothing): wrap, or stay in row 24.
                      Step{curfwd, 40, 3, 60, 0, 4, 0}, Step{curfwd, 40, 24, 60, -1, 24, 60},
                      // Rows below 24 never move on.
                      Step{curfwd, 80, 30, 79, -1, 30, 79}, Step{curfwd, 80, 30, 5, 0, 30, 6}));

// The same start, (2, 39), gives two results: a plain step to column 40 on 80 columns, a wrap to
// (3, 0) on 40. A width remembered from the first call would fail the second.
TEST_F(VideoTest, CurfwdReadsTheWidthAtEveryCall) {
  curlocat(2, 39);
  EXPECT_EQ(curfwd(), 0);
  EXPECT_EQ(cursor(), std::make_pair(2, 40));
  set_mode(1);
  curlocat(2, 39);
  EXPECT_EQ(curfwd(), 0);
  EXPECT_EQ(cursor(), std::make_pair(3, 0));
}

TEST_F(VideoTest, StepsSeeACursorMovedByTheConsole) {
  // Column 20, row 4 counted from one is (3, 19) here. The step makes it column 20, the three
  // printed letters 23, and the step back 22.
  dos::gotoxy(20, 4);
  EXPECT_EQ(curfwd(), 0);
  EXPECT_EQ(cursor(), std::make_pair(3, 20));
  dos::printf("abc");
  EXPECT_EQ(curback(), 0);
  EXPECT_EQ(cursor(), std::make_pair(3, 22));
}

}  // namespace
