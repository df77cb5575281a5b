// SOUND1: a tone on the PC speaker through timer channel 2, timed by the
// BIOS tick count.
#include <cstdint>

#include "platform/pc.h"
#include "screen/screen.h"

namespace {

constexpr std::uint16_t kSpeakerPort = 0x61;
constexpr std::uint16_t kTimerControl = 0x43;
constexpr std::uint16_t kChannel2 = 0x42;
constexpr std::uint8_t kGateAndSpeaker = 0x03;    // bits 0 and 1 of port 61h
constexpr std::uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary

}  // namespace

void spkrset(unsigned short divisor) {
  pc::outp(kSpeakerPort, static_cast<std::uint8_t>(pc::inp(kSpeakerPort) & ~kGateAndSpeaker));
  pc::outp(kTimerControl, kChannel2SquareWave);
  if (divisor == 0) return;
  pc::outp(kChannel2, static_cast<std::uint8_t>(divisor & 0xFF));
  pc::outp(kChannel2, static_cast<std::uint8_t>(divisor >> 8));
  pc::outp(kSpeakerPort, static_cast<std::uint8_t>(pc::inp(kSpeakerPort) | kGateAndSpeaker));
}

void sound1(int frequency, int ticks) {
  auto hz = static_cast<std::uint16_t>(frequency);
  auto passes = static_cast<std::uint16_t>(ticks);
  if (hz != 0) {
    // 1 to 18 Hz would need a divisor above 16 bits: they get the lowest
    // tone the timer can make.
    std::uint32_t divisor = pc::kTimerHz / hz;
    spkrset(static_cast<unsigned short>(divisor > 0xFFFF ? 0xFFFF : divisor));
  }
  if (passes != 0) {
    // Each pass ends at the next change of the tick word, so the length
    // follows the tick count, and a midnight reset ends the rest at once.
    std::uint16_t expected = pc::tick_word();
    for (std::uint16_t pass = 0; pass < passes; ++pass) {
      while (pc::tick_word() == expected) {
      }
      ++expected;
    }
  }
  spkrset(0);
}
