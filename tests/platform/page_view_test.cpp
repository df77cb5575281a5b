#include "platform/page_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "tests/support/cases.h"

namespace {

struct Case {
  const char* name;
  int cols, rows, cursor_row;
  int first, count;
};

// With 24 rows, cursor row 24 gives first = 24 - 24 + 1 = 1, while row 25 is off the page and
// gives 0. Under 80 columns or 24 rows the count is 0.
const Case kCases[] = {
    {"Full80x25CursorTop", 80, 25, 0, 0, 25},
    {"Full80x25CursorBottom", 80, 25, 24, 0, 25},
    {"Tall120x50CursorBottom", 120, 50, 24, 0, 25},
    {"Short80x24CursorTop", 80, 24, 0, 0, 24},
    {"Short80x24CursorOnRow24", 80, 24, 23, 0, 24},
    {"Short80x24CursorOnRow25", 80, 24, 24, 1, 24},
    {"Short80x24CursorOffThePage", 80, 24, 25, 0, 24},
    {"Wide200x24CursorOnRow25", 200, 24, 24, 1, 24},
    {"Narrow79x25", 79, 25, 0, 0, 0},
    {"Low80x23", 80, 23, 0, 0, 0},
    {"Low80x23CursorOnRow25", 80, 23, 24, 0, 0},
    {"Nothing0x0", 0, 0, 0, 0, 0},
};

class RowWindow : public ::testing::TestWithParam<Case> {};

TEST_P(RowWindow, ShowsTheRowsAroundTheCursor) {
  const Case& c = GetParam();
  pc::RowWindow w = pc::row_window(c.cols, c.rows, 25, c.cursor_row);
  EXPECT_EQ(w.count, c.count);
  if (w.count > 0) {
    EXPECT_EQ(w.first, c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RowWindow, ::testing::ValuesIn(kCases),
                         CaseName());

TEST(SmallWindowNotice, GivesTheLeastSizeTheTerminalsSizeAndTheWayOut) {
  std::array<std::string, 2> notice = pc::small_window_notice(70, 20);
  EXPECT_EQ(notice[0], "needs 80x24, this terminal is 70x20");
  EXPECT_EQ(notice[1], "Enlarge the window, or press Ctrl-C to leave.");
}

// Down the page and back up on a 24-row terminal: the window moves only
// while the cursor is on the last row, and the cursor is always in it.
TEST(RowWindowWalk, TheCursorIsAlwaysInViewAndTheWindowMovesOnlyAtTheLastRow) {
  int moves = 0, first = 0;
  auto step = [&](int row) {
    pc::RowWindow w = pc::row_window(80, 24, 25, row);
    ASSERT_EQ(w.count, 24);
    EXPECT_GE(row, w.first) << row;
    EXPECT_LT(row, w.first + w.count) << row;
    if (w.first != first) ++moves;
    first = w.first;
  };
  // Going down, first turns to 1 at row 24; going up, it stays 1 at the repeated row 24 and
  // returns to 0 at row 23, hence two moves.
  for (int row = 0; row < 25; ++row) step(row);
  for (int row = 24; row >= 0; --row) step(row);
  EXPECT_EQ(moves, 2);
}

// One screen's shows in turn, as both screen hosts ask the model: what each
// draws, from the start through a window that is too small and back.
TEST(ScreenModel, DrawsAfreshOnlyWhenWhatTheWindowShowsIsNotKnown) {
  using Draw = pc::ShowStep::Draw;
  auto video = std::make_unique<pc::Video>();
  pc::ScreenModel model;
  struct Step {
    int cols, rows, cursor_row;
    bool repaint_first;  // a resize, a stop or a frame that did not arrive before this show
    Draw draw;
    bool repaint;
    int moved;
  };
  const Step steps[] = {
      {80, 25, 0, false, Draw::kPage, true, 0},    // the first show draws everything
      {80, 25, 3, false, Draw::kPage, false, 0},   // then only what changed
      {80, 25, 3, true, Draw::kPage, true, 0},     // until something asks for all
      {80, 24, 3, true, Draw::kPage, true, 0},     // a 24-row window shows rows 1 to 24
      {80, 24, 24, false, Draw::kPage, false, 1},  // the cursor on row 25: one row down
      {80, 24, 0, false, Draw::kPage, false, -1},  // and back up
      {80, 25, 0, false, Draw::kPage, true, 0},    // another height is drawn afresh
      {79, 25, 0, true, Draw::kNotice, false, 0},  // too narrow: the notice
      {79, 25, 0, false, Draw::kNothing, false, 0},  // which stands
      {70, 20, 0, true, Draw::kNotice, false, 0},  // drawn again for the new size
      {80, 25, 0, true, Draw::kPage, true, 0},     // the page comes back whole
  };
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    video->row[0] = static_cast<std::uint8_t>(s.cursor_row);
    if (s.repaint_first) model.repaint();
    pc::ShowStep got = model.show(*video, s.cols, s.rows);
    EXPECT_EQ(got.draw, s.draw) << "step " << n;
    EXPECT_EQ(got.view.rows.count > 0, s.draw == Draw::kPage) << "step " << n;
    EXPECT_EQ(model.notice(), s.draw != Draw::kPage) << "step " << n;
    if (s.draw != Draw::kPage) continue;
    EXPECT_EQ(got.repaint, s.repaint) << "step " << n;
    EXPECT_EQ(got.moved, s.moved) << "step " << n;
    EXPECT_EQ(model.rows().first, got.view.rows.first) << "step " << n;
  }
}

}  // namespace
