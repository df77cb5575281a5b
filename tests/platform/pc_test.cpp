#include "platform/pc.h"

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/cases.h"
#include "tests/support/pc_test.h"

namespace {

using PcServices = PcTest;

TEST_F(PcServices, EachPageHasItsOwnCursor) {
  call(0x10, 0x0200, 0x0000, 0, 0x0A14);  // page 0: row 10, column 20
  call(0x10, 0x0200, 0x0300, 0, 0x0102);  // page 3: row 1, column 2
  EXPECT_EQ(call(0x10, 0x0300, 0x0000).dx, 0x0A14);
  EXPECT_EQ(call(0x10, 0x0300, 0x0300).dx, 0x0102);
}

TEST_F(PcServices, WriteCharacterKeepsAttributesAndCursorAndRunsOnToTheNextRow) {
  put_cell(2, 78, ' ', 0x4F);
  put_cell(3, 0, ' ', 0x1E);
  call(0x10, 0x0200, 0, 0, 0x024E);        // row 2, column 78
  call(0x10, 0x0A00 | 'z', 0, 3);          // three z's
  EXPECT_EQ(pc::row_text(2).substr(78), "zz");
  EXPECT_EQ(pc::row_text(3).substr(0, 2), "z ");
  EXPECT_EQ(pc::video().cells[0][2][78].attr, 0x4F);
  EXPECT_EQ(pc::video().cells[0][3][0].attr, 0x1E);
  EXPECT_EQ(call(0x10, 0x0300).dx, 0x024E);
}

TEST_F(PcServices, WriteCharacterStopsAtTheEndOfThePage) {
  call(0x10, 0x0200, 0, 0, 0x184F);  // row 24, column 79
  call(0x10, 0x0A00 | 'q', 0, 500);
  EXPECT_EQ(pc::row_text(24).substr(79), "q");
  EXPECT_EQ(pc::row_text(0).substr(0, 1), " ");
}

TEST_F(PcServices, WriteCharacterAndAttributeRunsOnLikeWriteCharacterAndSetsTheColour) {
  put_cell(5, 1, 'k', 0x1E);                // the cell after the run keeps its own
  call(0x10, 0x0200, 0, 0, 0x044E);         // row 4, column 78
  call(0x10, 0x0900 | 'w', 0x004F, 3);      // page 0, attribute 4Fh, three w's
  EXPECT_EQ(pc::row_text(4).substr(78), "ww");
  EXPECT_EQ(pc::row_text(5).substr(0, 2), "wk");
  for (auto [row, col, attr] : {std::tuple{4, 78, 0x4F}, {4, 79, 0x4F}, {5, 0, 0x4F}, {5, 1, 0x1E}})
    EXPECT_EQ(pc::video().cells[0][row][col].attr, attr) << row << "," << col;
  EXPECT_EQ(call(0x10, 0x0300).dx, 0x044E);  // the cursor stays
  call(0x10, 0x0200, 0, 0, 0x0050);          // column 80: off the page
  call(0x10, 0x0900 | 'x', 0x0070, 1);
  EXPECT_EQ(pc::row_text(0), std::string(80, ' '));
}

struct ScrollCase {
  const char* name;
  std::uint16_t ax, bx, cx, dx;  // AL rows, BH attribute, CH,CL top left, DH,DL bottom right
  std::vector<std::string> rows;  // rows 0 to 3 of the page afterwards, from the pattern below
  int blank_row, blank_col;       // a cell that came in blank, in attribute BH
};

class ScrollUp : public PcTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollUp, MovesTheWindowUpAndBlanksWhatComesInInTheAttribute) {
  const ScrollCase& c = GetParam();
  for (int row = 0; row < 4; ++row) {
    call(0x10, 0x0200, 0, 0, pc::word(static_cast<std::uint8_t>(row), 0));
    call(0x10, pc::word(0x0A, static_cast<std::uint8_t>('a' + row)), 0, 6);  // "aaaaaa", "bbbbbb" ...
  }
  call(0x10, c.ax, c.bx, c.cx, c.dx);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(pc::row_text(row).substr(0, 6), c.rows[row]) << "row " << row;
  EXPECT_EQ(pc::video().cells[0][c.blank_row][c.blank_col].attr, pc::hi(c.bx));
  EXPECT_EQ(pc::video().cells[0][0][6].attr, 0x07);  // outside every window
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScrollUp,
    ::testing::Values(
        ScrollCase{"OneRowOfTheWholePage", 0x0601, 0x1E00, 0x0000, 0x184F, {"bbbbbb", "cccccc", "dddddd", "      "}, 24, 0},
        ScrollCase{"TwoRowsOfAWindow", 0x0602, 0x4F00, 0x0001, 0x0203, {"acccaa", "b   bb", "c   cc", "dddddd"}, 2, 1},
        ScrollCase{"ZeroBlanksTheWindow", 0x0600, 0x7000, 0x0102, 0x0204, {"aaaaaa", "bb   b", "cc   c", "dddddd"}, 1, 3},
        ScrollCase{"MoreRowsThanTheWindowBlanksIt", 0x0609, 0x1700, 0x0000, 0x0105, {"      ", "      ", "cccccc", "dddddd"}, 0, 0},
        ScrollCase{"ABottomRightBeyondThePageStopsAtItsEdge", 0x0601, 0x2000, 0x0300, 0xFFFF,
                   {"aaaaaa", "bbbbbb", "cccccc", "      "}, 24, 79}),
    CaseName());

TEST_F(PcServices, ScrollUpWorksOnTheActivePage) {
  call(0x10, 0x0A00 | 'p', 0x0200, 1);  // page 2, row 0
  call(0x10, 0x0A00 | 'z', 0x0000, 1);  // page 0, row 0
  select_page(2);
  call(0x10, 0x0600, 0x0700, 0x0000, 0x184F);
  EXPECT_EQ(pc::row_text(0, 2).substr(0, 1), " ");
  EXPECT_EQ(pc::row_text(0, 0).substr(0, 1), "z");
}

TEST_F(PcServices, SelectPageTakesPagesZeroToSevenOnly) {
  select_page(7);
  EXPECT_EQ(pc::active_page(), 7);
  select_page(8);
  EXPECT_EQ(pc::active_page(), 7);
  select_page(0);
  EXPECT_EQ(pc::active_page(), 0);
}

TEST_F(PcServices, SetModeTakesATextModeBlanksThePagesAndHomesEveryCursor) {
  put_cell(3, 3, 'x', 0x1E, 1);
  call(0x10, 0x0200, 0x0100, 0, 0x0505);
  select_page(1);
  call(0x10, 0x0001);  // mode 1: 40 columns
  EXPECT_EQ(pc::video().mode, 1);
  EXPECT_EQ(pc::video().cols, 40);
  EXPECT_EQ(pc::active_page(), 0);
  EXPECT_EQ(pc::video().cells[1][3][3].ch, ' ');
  EXPECT_EQ(pc::video().cells[1][3][3].attr, 0x07);
  EXPECT_EQ(call(0x10, 0x0300, 0x0100).dx, 0);
  put_cell(0, 0, 'k', 0x1E);
  call(0x10, 0x0083);  // mode 3, bit 7: video memory kept
  EXPECT_EQ(pc::video().cols, 80);
  EXPECT_EQ(pc::row_text(0).substr(0, 1), "k");
  call(0x10, 0x0013);  // a graphics mode: not modelled, nothing changes
  EXPECT_EQ(pc::video().mode, 3);
}

TEST_F(PcServices, SetServiceGivesBackTheServiceItReplaces) {
  int seen = 0;
  pc::Service video;
  video = pc::set_service(0x10, [&](pc::Regs& r) {
    ++seen;
    video(r);  // chained: the PC's own service still answers
  });
  EXPECT_EQ(pc::lo(call(0x10, 0x0F00).ax), 3);
  EXPECT_EQ(seen, 1);
  pc::Service watcher = pc::set_service(0x10, video);  // put back
  EXPECT_TRUE(watcher);
  EXPECT_EQ(pc::hi(call(0x10, 0x0F00).ax), 80);
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(pc::set_service(0x21, nullptr));  // nothing was there
}

TEST_F(PcServices, VideoStateReportsModeColumnsAndActivePage) {
  select_page(2);
  pc::Regs r = call(0x10, 0x0F00);
  EXPECT_EQ(pc::lo(r.ax), 3);
  EXPECT_EQ(pc::hi(r.ax), 80);
  EXPECT_EQ(pc::hi(r.bx), 2);
  EXPECT_EQ(pc::active_page(), 2);
}

TEST_F(PcServices, KeyboardStatusLeavesTheKeyAndReadTakesIt) {
  host.press(0x1E61);
  pc::Regs status = call(0x16, 0x0100);
  EXPECT_FALSE(status.zero);
  EXPECT_EQ(status.ax, 0x1E61);
  EXPECT_FALSE(call(0x16, 0x0100).zero);  // still waiting
  EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
  host.idle_polls = 1;
  EXPECT_TRUE(call(0x16, 0x0100).zero);  // nothing waiting, after one tick
  EXPECT_EQ(host.clock, 1u);
  EXPECT_THROW(call(0x16, 0x0100), pc::OutOfKeys);
}

// What a program does between two empty keyboard status polls, and whether
// the second poll may then block until a key (quiet) or must end at the tick.
// A software interrupt with AX, CX and DX, for the cases below.
void interrupt_with(std::uint8_t number, std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.cx = cx;
  r.dx = dx;
  pc::interrupt(number, r);
}

struct BetweenPollsCase {
  const char* name;
  std::function<void()> between;
  bool quiet;
};

void PrintTo(const BetweenPollsCase& c, std::ostream* os) { *os << c.name; }

class BetweenPolls : public PcTest, public ::testing::WithParamInterface<BetweenPollsCase> {};

TEST_P(BetweenPolls, TheSecondEmptyPollIsQuietOnlyWhenNothingObservableHappened) {
  host.idle_polls = 3;
  EXPECT_TRUE(call(0x16, 0x0100).zero);
  EXPECT_EQ(host.quiet_polls, 0);  // the first empty poll always ends at the tick
  GetParam().between();
  EXPECT_TRUE(call(0x16, 0x0100).zero);
  EXPECT_EQ(host.quiet_polls, GetParam().quiet ? 1 : 0);
  EXPECT_TRUE(call(0x16, 0x0100).zero);  // nothing between this one and the last
  EXPECT_EQ(host.quiet_polls, GetParam().quiet ? 2 : 1);
  EXPECT_EQ(host.clock, 3u);  // quiet or not, each empty poll lets one tick pass
}

INSTANTIATE_TEST_SUITE_P(
    Pc, BetweenPolls,
    ::testing::Values(
        BetweenPollsCase{"Nothing", [] {}, true},
        BetweenPollsCase{"AReadOfPort61h", [] { pc::inp(0x61); }, true},
        BetweenPollsCase{"AReadOfTheActivePageByte", [] { pc::active_page(); }, true},
        BetweenPollsCase{"AReadOfTheTickWord", [] { pc::tick_word(); }, false},
        BetweenPollsCase{"APortWrite", [] { pc::outp(0x61, pc::inp(0x61)); }, false},
        BetweenPollsCase{"ACursorMove", [] { interrupt_with(0x10, 0x0200, 0, 0x0101); }, false},
        BetweenPollsCase{"ACharacterWritten", [] { interrupt_with(0x10, 0x0A00 | 'x', 1); }, false},
        BetweenPollsCase{"AReadOfTheCursor", [] { interrupt_with(0x10, 0x0300); }, false},
        BetweenPollsCase{"AnInterruptWithoutAService", [] { interrupt_with(0x21, 0x3000); }, false}),
    CaseName());

TEST_F(PcServices, AKeyEndsTheQuietAndTheFirstEmptyPollAfterItEndsAtTheTick) {
  host.idle_polls = 4;
  call(0x16, 0x0100);
  call(0x16, 0x0100);
  EXPECT_EQ(host.quiet_polls, 1);
  host.press(0x1E61);
  EXPECT_FALSE(call(0x16, 0x0100).zero);  // a quiet wait that a key ended
  EXPECT_EQ(host.quiet_polls, 2);
  EXPECT_FALSE(call(0x16, 0x0100).zero);  // the key still waits: no wait at all
  EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
  EXPECT_TRUE(call(0x16, 0x0100).zero);
  EXPECT_EQ(host.quiet_polls, 2);
  EXPECT_TRUE(call(0x16, 0x0100).zero);
  EXPECT_EQ(host.quiet_polls, 3);
}

TEST_F(PcServices, TheScreenIsShownBeforeEveryWaitForAKey) {
  host.press(0x1E61, 2);
  call(0x16, 0x0000);
  call(0x16, 0x0100);
  EXPECT_EQ(host.shows, 2);
}

TEST_F(PcServices, UnknownInterruptReturnsUnchangedAndTestsMayInstallAService) {
  pc::Regs r = call(0x21, 0x4C00, 1, 2, 3);
  EXPECT_EQ(r.ax, 0x4C00);
  EXPECT_FALSE(r.carry);
  pc::set_service(0x21, [](pc::Regs& regs) {
    regs.ax = 0x0005;
    regs.carry = true;
  });
  r = call(0x21, 0x3D00);
  EXPECT_EQ(r.ax, 5);
  EXPECT_TRUE(r.carry);
}

TEST_F(PcServices, SpeakerSoundsOnlyWithBothGateBitsAndADivisor) {
  pc::outp(0x61, pc::inp(0x61) | 3);
  EXPECT_TRUE(host.tones.empty());  // no divisor yet
  pc::outp(0x43, 0xB6);
  pc::outp(0x42, 0x4A);
  pc::outp(0x42, 0x09);  // divisor 094Ah = 2378: 1193180 / 2378 = 501 Hz
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].hz, 501u);
  host.clock = 4;
  pc::outp(0x61, pc::inp(0x61) & ~1);
  EXPECT_EQ(host.tones[0].stop, 4u);
  EXPECT_EQ(pc::inp(0x61) & 0xFC, 0x30);  // the other bits are as the PC started
  ASSERT_EQ(host.port_writes.size(), 5u);
  EXPECT_EQ(host.port_writes[1], (std::pair<std::uint16_t, std::uint8_t>{0x43, 0xB6}));
}

TEST_F(PcServices, PollingAnUnchangedTickWordWaitsForTheNextTick) {
  host.clock = 0x1234;
  EXPECT_EQ(pc::tick_word(), 0x1234);
  int reads = 0;
  while (pc::tick_word() == 0x1234) ++reads;
  EXPECT_EQ(host.clock, 0x1235u);  // the poll slept a tick, it did not race the clock
  EXPECT_LE(reads, 100);
  host.clock = 0x1800AF;
  EXPECT_EQ(pc::tick_word(), 0x00AF);
  while (pc::tick_word() == 0x00AF) {
  }
  EXPECT_EQ(host.clock, 0u);  // midnight
}

TEST_F(PcServices, TheFirstReadsAfterAChangeReturnAtOnce) {
  host.clock = 500;
  pc::tick_word();
  host.clock = 501;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pc::tick_word(), 501);
  EXPECT_EQ(host.clock, 501u);
}

TEST_F(PcServices, TheTickWordIsTheLow16BitsOfTheCount) {
  host.clock = 0x12345;
  EXPECT_EQ(pc::tick_word(), 0x2345);
}

}  // namespace
