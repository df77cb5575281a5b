#include "platform/wincon/wave_speaker.h"

namespace pc {

namespace {

constexpr unsigned kRate = 44100;
constexpr unsigned char kHigh = 0xA0, kLow = 0x60;  // 8-bit unsigned samples, a moderate level
constexpr unsigned kBellHz = 880;
constexpr unsigned kBellMs = 120;

}  // namespace

WaveSpeaker::WaveSpeaker() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  format.nAvgBytesPerSec = kRate;
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
    device_ = nullptr;
}

WaveSpeaker::~WaveSpeaker() {
  if (device_ == nullptr) return;
  stop();
  waveOutClose(device_);
}

void WaveSpeaker::sound(unsigned hz) {
  if (hz == 0) {
    stop();
    return;
  }
  // Whole periods in about a tenth of a second, looped as long as it sounds.
  play(hz, 0xFFFFFFFF, 100);
}

void WaveSpeaker::bell() { play(kBellHz, 1, kBellMs); }

void WaveSpeaker::stop() {
  if (device_ == nullptr || !queued_) return;
  waveOutReset(device_);
  waveOutUnprepareHeader(device_, &header_, sizeof header_);
  queued_ = false;
}

// Plays min_ms or a little more of whole periods of hz, `loops` times.
void WaveSpeaker::play(unsigned hz, unsigned loops, unsigned min_ms) {
  if (device_ == nullptr) return;
  stop();
  if (hz > kRate / 2) hz = kRate / 2;  // above that no square wave is left to hear
  double period = static_cast<double>(kRate) / hz;
  unsigned periods = static_cast<unsigned>(min_ms * hz / 1000) + 1;
  auto count = static_cast<std::size_t>(periods * period + 0.5);
  samples_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    double phase = static_cast<double>(i) / period;
    samples_[i] = phase - static_cast<double>(static_cast<unsigned long long>(phase)) < 0.5 ? kHigh : kLow;
  }
  header_ = WAVEHDR{};
  header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
  header_.dwBufferLength = static_cast<DWORD>(count);
  header_.dwFlags = loops > 1 ? WHDR_BEGINLOOP | WHDR_ENDLOOP : 0;
  header_.dwLoops = loops;
  if (waveOutPrepareHeader(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) return;
  if (waveOutWrite(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(device_, &header_, sizeof header_);
    return;
  }
  queued_ = true;
}

}  // namespace pc
