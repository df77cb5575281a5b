#include "platform/terminal/sequence_wait.h"

#include <gtest/gtest.h>
#include <termios.h>

namespace {

termios at_speeds(speed_t in, speed_t out) {
  termios modes{};
  cfsetispeed(&modes, in);
  cfsetospeed(&modes, out);
  return modes;
}

TEST(SequenceWait, TheLinesSpeedIsTheInputSpeedElseTheOutputSpeed) {
  EXPECT_EQ(pc::bits_per_second(at_speeds(B300, B300)), 300);
  EXPECT_EQ(pc::bits_per_second(at_speeds(B0, B2400)), 2400);  // 0: as the output
  EXPECT_EQ(pc::bits_per_second(at_speeds(B38400, B38400)), 38400);
  EXPECT_EQ(pc::bits_per_second(at_speeds(B0, B0)), 0);
}

// A character is ten bits on the line (start, eight data, stop). The wait
// after a byte must outlast the next byte's time on the line with room for
// the host's own scheduling, and stay short where the line is fast, so that
// a lone Esc acts at once to the eye.
TEST(SequenceWait, OutlastsTheNextCharacterOnEveryLineAndStaysShortOnAFastOne) {
  for (int bits : {50, 300, 600, 1200, 2400, 9600, 38400, 115200}) {
    double character_ms = 10 * 1000.0 / bits;
    int wait = pc::sequence_wait_ms(bits, nullptr);
    EXPECT_GE(wait, character_ms + 20) << bits;
    EXPECT_GE(wait, 3 * character_ms) << bits;
    if (bits >= 9600) {
      EXPECT_LE(wait, 30) << bits;
    }
  }
  // A terminal that reports no speed: the short Esc delay of every terminal
  // program, 10 to 25 ms.
  EXPECT_GE(pc::sequence_wait_ms(0, nullptr), 10);
  EXPECT_LE(pc::sequence_wait_ms(0, nullptr), 25);
}

TEST(SequenceWait, EscdelaySetsTheWaitWhateverTheSpeed) {
  for (int bits : {300, 9600, 0}) {
    EXPECT_EQ(pc::sequence_wait_ms(bits, "0"), 0) << bits;
    EXPECT_EQ(pc::sequence_wait_ms(bits, "3000"), 3000) << bits;
  }
  // Not a number of milliseconds from 0 to 10 s: as if not set.
  for (const char* bad : {"", "soon", "-5", "20000"})
    EXPECT_EQ(pc::sequence_wait_ms(300, bad), pc::sequence_wait_ms(300, nullptr)) << bad;
}

}  // namespace
