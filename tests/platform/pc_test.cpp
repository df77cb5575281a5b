#include "platform/pc.h"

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
