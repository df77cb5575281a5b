// gdosint against a test service: what it loads, what it stores, what it returns.
#include <gtest/gtest.h>

#include "input/input.h"
#include "tests/support/pc_test.h"

namespace {

constexpr std::uint8_t kTestInt = 0x21;

class GdosintTest : public PcTest {
 protected:
  // A service that records the registers it was given and then sets its own.
  void install(pc::Regs result) {
    // The registers are copied into seen before result replaces them, so a test can check what
    // went in apart from what came out. The lambda holds this, so the service may only run while
    // the fixture lives.
    pc::set_service(kTestInt, [this, result](pc::Regs& r) {
      seen.push_back(r);
      r = result;
    });
  }
  std::vector<pc::Regs> seen;
};

// Every field set, the 8-bit ones with a high byte that must not reach the service.
regblock filled_block() {
  //       ds      es      si      di      ah      al      bh      bl      ch      cl      dh      dl
  return {0x3000, 0x4000, 0x5151, 0x6161, 0x1201, 0x3402, 0x5603, 0x7804, 0x9A05, 0xBC06, 0xDE07, 0xF008};
}

// The high bytes in the block are noise that must be masked off before two fields are joined: ah
// 0x1201 and al 0x3402 give ax 0x0102, not a value mixed with 0x12 or 0x34.
TEST_F(GdosintTest, LoadsTheLow8BitsOfEach8BitRegisterAndTheWholeWords) {
  install(pc::Regs{});
  regblock in = filled_block(), out{};
  gdosint(kTestInt, &in, &out);
  ASSERT_EQ(seen.size(), 1u);
  const pc::Regs& r = seen[0];
  EXPECT_EQ(r.ax, 0x0102);
  EXPECT_EQ(r.bx, 0x0304);
  EXPECT_EQ(r.cx, 0x0506);
  EXPECT_EQ(r.dx, 0x0708);
  EXPECT_EQ(r.si, 0x5151);
  EXPECT_EQ(r.di, 0x6161);
  EXPECT_EQ(r.ds, 0x3000);
  EXPECT_EQ(r.es, 0x4000);
  EXPECT_FALSE(r.carry);
}

// A segment of 0 means "leave as is", so a zeroed block is a valid input and the service sees the
// PC's data segment in both registers.
TEST_F(GdosintTest, ZeroSegmentsKeepTheCurrentOnes) {
  install(pc::Regs{});
  regblock in{}, out{};
  gdosint(kTestInt, &in, &out);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ds, pc::kDataSegment);
  EXPECT_EQ(seen[0].es, pc::kDataSegment);
}

TEST_F(GdosintTest, StoresTheServiceValuesWithTheHighBytesZeroAndTheCallersDs) {
  pc::Regs result;
  result.ax = 0xA1B2;
  result.bx = 0xC3D4;
  result.cx = 0xE5F6;
  result.dx = 0x0718;
  result.si = 0x1111;
  result.di = 0x2222;
  result.ds = 0x7777;  // the service's DS never reaches the caller
  result.es = 0x8888;
  install(result);
  regblock in = filled_block();
  // The output block starts with non-zero high bytes, so a store that wrote only the low byte
  // would show: ah must go from 0x1201 to 0xA1, not 0x12A1.
  regblock out = filled_block();
  gdosint(kTestInt, &in, &out);
  EXPECT_EQ(out.ds, pc::kDataSegment);
  EXPECT_EQ(out.es, 0x8888);
  EXPECT_EQ(out.si, 0x1111);
  EXPECT_EQ(out.di, 0x2222);
  EXPECT_EQ(out.ah, 0xA1);
  EXPECT_EQ(out.al, 0xB2);
  EXPECT_EQ(out.bh, 0xC3);
  EXPECT_EQ(out.bl, 0xD4);
  EXPECT_EQ(out.ch, 0xE5);
  EXPECT_EQ(out.cl, 0xF6);
  EXPECT_EQ(out.dh, 0x07);
  EXPECT_EQ(out.dl, 0x18);
}

// With in and out the same block, all loads must be done before the first store; otherwise the
// service would see values already overwritten.
TEST_F(GdosintTest, OneBlockServesAsInputAndOutput) {
  pc::Regs result;
  result.ax = 0x4142;
  result.dx = 0x4344;
  install(result);
  regblock b = filled_block();
  gdosint(kTestInt, &b, &b);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ax, 0x0102);  // the service saw the block as it was
  EXPECT_EQ(seen[0].ds, 0x3000);
  EXPECT_EQ(b.ah, 0x41);
  EXPECT_EQ(b.al, 0x42);
  EXPECT_EQ(b.dh, 0x43);
  EXPECT_EQ(b.dl, 0x44);
  EXPECT_EQ(b.ds, pc::kDataSegment);
}

struct CarryCase {
  bool carry;
  std::uint16_t ax;
  int result;
};

class GdosintResultTest : public GdosintTest, public ::testing::WithParamInterface<CarryCase> {};

// With carry set, AX is the error code, but an AX of 0 would look like success, so it becomes 99.
// An AX of 0x0063 gives 99 too, so the caller can't tell these two apart by the result alone. The
// output block is filled in either case.
TEST_P(GdosintResultTest, CarryClearGivesZeroElseAxOr99) {
  const CarryCase& c = GetParam();
  pc::Regs result;
  result.carry = c.carry;
  result.ax = c.ax;
  install(result);
  regblock in{}, out{};
  EXPECT_EQ(gdosint(kTestInt, &in, &out), c.result);
  EXPECT_EQ(out.ah, pc::hi(c.ax));
  EXPECT_EQ(out.al, pc::lo(c.ax));
}

INSTANTIATE_TEST_SUITE_P(Cases, GdosintResultTest,
                         ::testing::Values(CarryCase{false, 0x0000, 0}, CarryCase{false, 0x1234, 0},
                                           CarryCase{false, 0xFFFF, 0}, CarryCase{true, 0x0005, 5},
                                           CarryCase{true, 0x1234, 0x1234}, CarryCase{true, 0x0000, 99},
                                           CarryCase{true, 0x0063, 99},
                                           // AX is a 16-bit int
                                           CarryCase{true, 0xFFFF, -1}));

TEST_F(GdosintTest, CarryIsClearedBeforeTheInterrupt) {
  // Starts as true so that the test also fails if the service is never called.
  bool carry_seen = true;
  pc::set_service(kTestInt, [&](pc::Regs& r) { carry_seen = r.carry; });
  regblock in{}, out{};
  EXPECT_EQ(gdosint(kTestInt, &in, &out), 0);
  EXPECT_FALSE(carry_seen);
}

TEST_F(GdosintTest, InterruptZeroIssuesNothingAndGivesZero) {
  int calls = 0;
  // Setting carry makes a stray call visible in the result as well as in the counter. The output
  // block is still written, as its ds shows.
  pc::set_service(0, [&](pc::Regs& r) {
    ++calls;
    r.carry = true;
  });
  regblock in = filled_block(), out{};
  EXPECT_EQ(gdosint(0, &in, &out), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(out.ds, pc::kDataSegment);
}

// Two services with their own counters show that each call reaches the number it was given, also
// when the number changes between calls from the same place. The block is reused, so each call
// takes the previous one's output as its input.
TEST_F(GdosintTest, TheNumberIsTakenAtRunTime) {
  int calls_10 = 0, calls_21 = 0;
  pc::set_service(0x10, [&](pc::Regs&) { ++calls_10; });
  pc::set_service(0x21, [&](pc::Regs&) { ++calls_21; });
  regblock b{};
  for (int intno : {0x10, 0x21, 0x21}) gdosint(intno, &b, &b);
  EXPECT_EQ(calls_10, 1);
  EXPECT_EQ(calls_21, 2);
}

}  // namespace
