// The PC's speaker on the system's wave output: a square wave at the
// speaker's frequency, looped until the program stops it, so that a tone has
// its pitch and its length without the program waiting on it. Without a
// sound device the speaker is silent; that is never an error.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <vector>

namespace pc {

class WaveSpeaker {
 public:
  WaveSpeaker();
  ~WaveSpeaker();
  WaveSpeaker(const WaveSpeaker&) = delete;
  WaveSpeaker& operator=(const WaveSpeaker&) = delete;

  // Sounds hz until the next call; 0 stops.
  void sound(unsigned hz);

  // A short tone of its own, as the console's bell.
  void bell();

 private:
  void stop();
  void play(unsigned hz, unsigned loops, unsigned min_ms);

  HWAVEOUT device_ = nullptr;
  WAVEHDR header_{};
  bool queued_ = false;
  std::vector<unsigned char> samples_;
};

}  // namespace pc
