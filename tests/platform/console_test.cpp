#include "platform/console.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cases.h"
#include "tests/support/pc_test.h"

namespace {

using ConsoleTest = PcTest;

// The text of every row of a page.
std::vector<std::string> page_text(int page = 0) {
  std::vector<std::string> rows;
  for (int r = 0; r < pc::kRows; ++r) rows.push_back(pc::row_text(r, page));
  return rows;
}

// A page of 80 columns that is blank but for the given rows, each text from column 0.
std::vector<std::string> blank_but(std::initializer_list<std::pair<int, std::string>> rows) {
  std::vector<std::string> page(pc::kRows, std::string(80, ' '));
  for (const auto& [row, text] : rows) page[static_cast<std::size_t>(row)].replace(0, text.size(), text);
  return page;
}

TEST_F(ConsoleTest, GotoxyIsOneBasedAndIgnoresPlacesOffTheScreen) {
  dos::gotoxy(10, 5);
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(cursor_col(), 9);
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {81, 1}, {1, 26}, {-3, 4}}) {
    dos::gotoxy(x, y);
    EXPECT_EQ(cursor_row(), 4) << x << "," << y;
    EXPECT_EQ(cursor_col(), 9) << x << "," << y;
  }
  dos::gotoxy(80, 25);
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(cursor_col(), 79);
}

TEST_F(ConsoleTest, PrintfNewlineIsCarriageReturnAndLineFeed) {
  dos::gotoxy(5, 3);
  dos::printf("ab\n%s", "cd");
  EXPECT_EQ(text_at(2, 4, 2), "ab");
  EXPECT_EQ(text_at(3, 0, 2), "cd");
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_col(), 2);
}

TEST_F(ConsoleTest, PrintfWrapsAtTheLastColumnAndScrollsAtTheBottom) {
  dos::gotoxy(1, 1);
  dos::printf("top");
  dos::gotoxy(79, 25);
  dos::printf("xyz");
  // "xy" filled the last two cells of row 25; "z" went to a new bottom row.
  EXPECT_EQ(text_at(23, 78, 2), "xy");
  EXPECT_EQ(text_at(24, 0, 1), "z");
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(cursor_col(), 1);
  // One row up: "top" went off the top, and nothing else moved or stayed.
  EXPECT_EQ(page_text(), blank_but({{23, std::string(78, ' ') + "xy"}, {24, "z"}}));

  dos::clrscr();
  dos::gotoxy(1, 25);
  dos::printf("last\n\nnext");
  EXPECT_EQ(text_at(22, 0, 4), "last");
  EXPECT_EQ(text_at(24, 0, 4), "next");
}

TEST_F(ConsoleTest, ClrscrBlanksInTheTextAttributeAndHomesTheCursor) {
  dos::gotoxy(10, 10);
  dos::printf("hello");
  put_cell(3, 3, 'x', 0x1E);
  dos::clrscr();
  EXPECT_EQ(cursor_row(), 0);
  EXPECT_EQ(cursor_col(), 0);
  for (int r = 0; r < pc::kRows; ++r) EXPECT_EQ(pc::row_text(r), std::string(80, ' '));
  EXPECT_EQ(pc::video().cells[0][3][3].attr, 0x07);
}

TEST_F(ConsoleTest, DrawsOnPageZeroWhileAnotherPageIsActive) {
  put_cell(0, 0, 'q', 0x1E, 3);
  dos::gotoxy(1, 1);
  dos::printf("top");
  select_page(3);
  dos::gotoxy(1, 25);
  dos::printf("x\n");  // scrolls page 0
  // Page 0 moved up one row, "top" off it; page 3 kept its one cell.
  EXPECT_EQ(page_text(0), blank_but({{23, "x"}}));
  EXPECT_EQ(page_text(3), blank_but({{0, "q"}}));
  EXPECT_EQ(pc::active_page(), 3);  // and the page that was active stays so
  dos::clrscr();
  EXPECT_EQ(pc::row_text(23), std::string(80, ' '));
  EXPECT_EQ(pc::row_text(0, 3).substr(0, 1), "q");  // page 3 untouched by both
  EXPECT_EQ(pc::video().cells[3][0][0].attr, 0x1E);
  EXPECT_EQ(pc::active_page(), 3);
}

TEST_F(ConsoleTest, ScrollingBlanksTheNewRowInTheTextAttribute) {
  put_cell(24, 5, 'k', 0x4F);
  dos::gotoxy(1, 25);
  dos::printf("\n");
  EXPECT_EQ(pc::video().cells[0][23][5].attr, 0x4F);  // moved up with its row
  EXPECT_EQ(pc::video().cells[0][24][5].attr, 0x07);
  EXPECT_EQ(text_at(24, 0, 80), std::string(80, ' '));
}

TEST_F(ConsoleTest, GetchDeliversAnExtendedKeyAsZeroThenItsScanCode) {
  host.press(bios::kUp);
  host.type("a");
  EXPECT_EQ(dos::getch(), 0);
  EXPECT_EQ(dos::getch(), 0x48);
  EXPECT_EQ(dos::getch(), 'a');
  EXPECT_EQ(pc::row_text(0), std::string(80, ' '));  // no echo
}

// A PC powered on afresh finds the console as the program starts: the half
// of an extended key read before is gone with the machine that gave it.
TEST_F(ConsoleTest, AResetDropsTheHalfOfAnExtendedKeyNotYetRead) {
  host.press(bios::kUp);
  EXPECT_EQ(dos::getch(), 0);
  pc::reset(&host);
  host.type("a");
  EXPECT_EQ(dos::getch(), 'a');
}

struct EchoCase {
  const char* name;
  int start_col, start_row;  // 1-based
  std::uint16_t key;
  int row, col;              // 0-based cursor after the echo
  char shown;                // what the start cell shows after it (0: unchanged blank)
};

class GetcheEcho : public PcTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(GetcheEcho, FollowsTheTeletypeRules) {
  const EchoCase& c = GetParam();
  dos::gotoxy(c.start_col, c.start_row);
  host.press(c.key);
  dos::getche();
  EXPECT_EQ(cursor_row(), c.row);
  EXPECT_EQ(cursor_col(), c.col);
  if (c.shown != 0) {
    EXPECT_EQ(pc::video().cells[0][c.start_row - 1][c.start_col - 1].ch, c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GetcheEcho,
    ::testing::Values(EchoCase{"Letter", 30, 24, bios::for_char('x'), 23, 30, 'x'},
                      EchoCase{"LastColumnWraps", 80, 10, bios::for_char('x'), 10, 0, 'x'},
                      EchoCase{"CarriageReturn", 30, 24, bios::kEnter, 23, 0, ' '},
                      EchoCase{"Backspace", 30, 24, bios::kBackspace, 23, 28, ' '},
                      EchoCase{"BackspaceInColumnOne", 1, 24, bios::kBackspace, 23, 0, ' '},
                      EchoCase{"LineFeed", 30, 10, bios::kLineFeed, 10, 29, ' '}),
    CaseName());

TEST_F(ConsoleTest, GetcheRingsTheBellAndScrollsAtTheBottom) {
  dos::gotoxy(1, 1);
  dos::printf("top");
  dos::gotoxy(5, 25);
  host.press(bios::for_char('\a'));
  host.press(bios::kLineFeed);
  dos::getche();
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(cursor_col(), 4);
  dos::getche();
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(text_at(0, 0, 3), "   ");  // the top row scrolled away
}

TEST_F(ConsoleTest, StandardErrorGoesToTheHostUnchanged) {
  dos::put_stderr("Error opening file APP.TXT");
  EXPECT_EQ(host.stderr_text, "Error opening file APP.TXT");
}

}  // namespace
