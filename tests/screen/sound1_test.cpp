// The speaker tones on the headless PC's virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "screen/screen.h"
#include "tests/support/cases.h"
#include "tests/support/pc_test.h"

namespace {

using Tone = pc::HeadlessHost::Tone;
using PortWrite = std::pair<std::uint16_t, std::uint8_t>;


constexpr unsigned k500HzDivisor = 1193180 / 500;  // 2386, 0952h

struct ToneCase {
  const char* name;
  int frequency, ticks;
  std::uint32_t clock;        // the virtual tick count at the call
  std::vector<Tone> tones;    // what the speaker did
  std::uint32_t clock_after;
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

class Sound1Test : public PcTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(Sound1Test, SoundsForTheTicksAndEndsSilent) {
  const ToneCase& c = GetParam();
  host.clock = c.clock;
  sound1(c.frequency, c.ticks);
  EXPECT_EQ(host.tones, c.tones);
  EXPECT_EQ(host.clock, c.clock_after);
  EXPECT_EQ(sounding_hz(), 0u);
  EXPECT_EQ(pc::inp(0x61) & 3, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sound1Test,
    ::testing::Values(
        ToneCase{"one_tick", 500, 1, 100, {{100, 101, 500}}, 101},
        ToneCase{"four_ticks", 500, 4, 100, {{100, 104, 500}}, 104},
        ToneCase{"zero_ticks_on_and_off_at_once", 500, 0, 100, {{100, 100, 500}}, 100},
        ToneCase{"frequency_0_is_a_silent_pause", 0, 3, 100, {}, 103},
        ToneCase{"frequency_and_ticks_0", 0, 0, 100, {}, 100},
        ToneCase{"midnight_reset_cuts_the_tone_short", 500, 10, 0x1800AE, {{0x1800AE, 0, 500}}, 0},
        ToneCase{"low_word_wrap_keeps_the_count", 500, 4, 0xFFFE, {{0xFFFE, 0x10002, 500}}, 0x10002},
        ToneCase{"ticks_read_as_unsigned_16_bits", 500, 0x10001, 7, {{7, 8, 500}}, 8},
        ToneCase{"negative_ticks_are_large", 500, -65535, 7, {{7, 8, 500}}, 8},
        ToneCase{"frequency_read_as_unsigned_16_bits", 0x10000 + 1000, 1, 0, {{0, 1, 1000}}, 1},
        // 1 Hz needs a divisor above 16 bits: the timer's lowest tone instead.
        ToneCase{"frequency_1_gives_the_lowest_tone", 1, 1, 0, {{0, 1, 1193180 / 0xFFFF}}, 1}),
    CaseName());

TEST_F(PcTest, ConsecutiveTonesEachKeepTheirLength) {
  beep();
  shrtbeep();
  beep();
  EXPECT_EQ(host.tones, (std::vector<Tone>{{0, 4, 500}, {4, 6, 500}, {6, 10, 500}}));
}

TEST_F(PcTest, ToneStartingBetweenTicksLastsLessThanItsTicks) {
  // The first pass ends at the next change, wherever between ticks the tone
  // starts; the tone after an idle keyboard poll starts on a fresh tick.
  host.idle_polls = 1;
  pc::Regs r;
  pc::set_hi(r.ax, 0x01);
  pc::interrupt(0x16, r);  // nothing waits: the host lets one tick pass
  shrtbeep();
  EXPECT_EQ(host.tones, (std::vector<Tone>{{1, 3, 500}}));
}

TEST_F(PcTest, BeepAndShrtbeepAre500HzFor4And2Ticks) {
  beep();
  EXPECT_EQ(sounding_hz(), 0u);
  host.clock = 50;
  shrtbeep();
  EXPECT_EQ(sounding_hz(), 0u);
  EXPECT_EQ(host.tones, (std::vector<Tone>{{0, 4, 500}, {50, 52, 500}}));
}

TEST_F(PcTest, ToneProgramsChannel2AndLeavesBits2To7OfPort61) {
  for (std::uint8_t before : {0x00, 0x30, 0xA4, 0xFC, 0x5B}) {
    pc::outp(0x61, before);  // no divisor yet: silent whatever the bits
    host.port_writes.clear();
    sound1(500, 1);
    auto off = static_cast<std::uint8_t>(before & 0xFC);
    auto on = static_cast<std::uint8_t>(off | 3);
    EXPECT_EQ(host.port_writes, (std::vector<PortWrite>{{0x61, off},
                                                        {0x43, 0xB6},
                                                        {0x42, k500HzDivisor & 0xFF},
                                                        {0x42, k500HzDivisor >> 8},
                                                        {0x61, on},
                                                        {0x61, off},
                                                        {0x43, 0xB6}}))
        << "port 61h was " << int(before);
    EXPECT_EQ(pc::inp(0x61), off);
  }
}

TEST_F(PcTest, FrequencyZeroNeverSwitchesTheSpeakerOn) {
  pc::outp(0x61, 0x33);  // gate and speaker bits set, no divisor loaded
  host.port_writes.clear();
  sound1(0, 2);
  EXPECT_EQ(host.port_writes, (std::vector<PortWrite>{{0x61, 0x30}, {0x43, 0xB6}}));
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(PcTest, SpkrsetZeroOnlySwitchesOff) {
  spkrset(0x1234);
  EXPECT_EQ(sounding_hz(), 1193180u / 0x1234);
  host.port_writes.clear();
  spkrset(0);
  EXPECT_EQ(host.port_writes, (std::vector<PortWrite>{{0x61, 0x30}, {0x43, 0xB6}}));
  EXPECT_EQ(sounding_hz(), 0u);
}

}  // namespace
