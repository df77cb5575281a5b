/*
 * Checks pc::changed_rect on two pages that start out identical, so the cells a test writes into
 * page are the only differences. The expected CellRect reads top, left, bottom, right with both
 * ends included.
 */
#include "platform/wincon/changed_rect.h"

#include <gtest/gtest.h>

namespace {

using pc::CellRect;
using pc::Page;

class ChangedRect : public ::testing::Test {
 protected:
  Page shown{}, page{};
};

TEST_F(ChangedRect, NoChangeIsNoRectangle) { EXPECT_EQ(pc::changed_rect(shown, page, 80), std::nullopt); }

TEST_F(ChangedRect, OneCellIsItsOwnRectangle) {
  page[3][7].ch = 'x';
  EXPECT_EQ(pc::changed_rect(shown, page, 80), (CellRect{3, 7, 3, 7}));
}

TEST_F(ChangedRect, AnAttributeAloneIsAChange) {
  page[24][79].attr = 0x70;
  EXPECT_EQ(pc::changed_rect(shown, page, 80), (CellRect{24, 79, 24, 79}));
}

TEST_F(ChangedRect, TheRectangleHoldsEveryChangedCell) {
  page[2][40].ch = 'a';
  page[5][10].ch = 'b';
  page[9][60].attr = 0x1F;
  EXPECT_EQ(pc::changed_rect(shown, page, 80), (CellRect{2, 10, 9, 60}));
}

TEST_F(ChangedRect, ColumnsBeyondTheModesWidthAreNotLookedAt) {
  page[0][50].ch = 'z';
  EXPECT_EQ(pc::changed_rect(shown, page, 40), std::nullopt);
  // The z at column 50 is still in page, yet it does not widen the rectangle beyond column 39.
  page[1][39].ch = 'y';
  EXPECT_EQ(pc::changed_rect(shown, page, 40), (CellRect{1, 39, 1, 39}));
}

}  // namespace
