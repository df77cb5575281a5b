/*
 * Works out a wait in milliseconds: a usable escdelay decides alone, otherwise the line speed from
 * the termios modes adds the time of three characters to a fixed base.
 */
#include "platform/terminal/sequence_wait.h"

#include <cstdlib>

namespace pc {

namespace {

int bits_of(speed_t speed) {
  struct Rate {
    speed_t speed;
    int bits;
  };
  static constexpr Rate kRates[] = {
      {B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},       {B150, 150},
      {B200, 200},     {B300, 300},     {B600, 600},     {B1200, 1200},     {B1800, 1800},
      {B2400, 2400},   {B4800, 4800},   {B9600, 9600},   {B19200, 19200},   {B38400, 38400},
      {B57600, 57600}, {B115200, 115200}, {B230400, 230400},
  };
  for (const Rate& r : kRates) {
    if (r.speed == speed) return r.bits;
  }
  return 0;
}

}  // namespace

int bits_per_second(const termios& modes) {
  int in = bits_of(cfgetispeed(&modes));
  // An input speed of B0 or one not in the table falls back to the output speed.
  return in != 0 ? in : bits_of(cfgetospeed(&modes));
}

int sequence_wait_ms(int bits_per_second, const char* escdelay) {
  if (escdelay != nullptr) {
    char* end = nullptr;
    long ms = std::strtol(escdelay, &end, 10);
    // "50x" gives 50; text without a number, or one past 10000, leaves it to the line speed.
    if (end != escdelay && ms >= 0 && ms <= 10000) return static_cast<int>(ms);
  }
  if (bits_per_second <= 0) return kFastLineWaitMs;
  // At 9600 bits per second, 30000 / 9600 is 3.125, so 4 ms are added.
  constexpr int kCharacters = 3;
  constexpr int kBitsEach = 10;
  // Rounded up, so that no line's wait is short of its characters' time.
  return kFastLineWaitMs + (kCharacters * kBitsEach * 1000 + bits_per_second - 1) / bits_per_second;
}

}  // namespace pc
