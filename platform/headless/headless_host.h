// The host for tests: keystrokes come from a script, the clock is virtual
// and moves on only as the program waits on it, and tones, port writes, bells
// and standard error are recorded. Running out of scripted keys throws
// OutOfKeys, so a test fails at once instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"

namespace pc {

struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("the test script ran out of keys") {}
};

class HeadlessHost : public Host {
 public:
  struct Tone {
    std::uint32_t start;  // tick at which the speaker started
    std::uint32_t stop;   // tick at which it stopped; kSounding while it still sounds
    unsigned hz;
    bool operator==(const Tone&) const = default;
  };
  static constexpr std::uint32_t kSounding = 0xFFFFFFFF;

  // Script: each byte of text as the word that typing that character gives
  // (bios::for_char: 127 is Ctrl-Backspace), or BIOS words, named in
  // platform/keytable.h. Typed keys come one a read; a paste comes whole in
  // one read, as a terminal's paste reaches the host.
  void type(std::string_view text);
  void press(std::uint16_t key_word, int times = 1);
  void paste(std::string_view text);
  std::size_t keys_left() const { return keys_left_; }

  // How many more times the keyboard may be polled with the script empty
  // before OutOfKeys is thrown; each such poll lets one tick pass.
  int idle_polls = 0;

  // The virtual tick count since midnight.
  std::uint32_t clock = 0;

  std::vector<Tone> tones;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> port_writes;
  std::string stderr_text;
  int bells = 0;
  int shows = 0;

  // With record_screens set, every wait for a key keeps the active page's
  // rows as the program showed them then.
  bool record_screens = false;
  std::vector<std::vector<std::string>> screens;

  // How many status polls the PC found quiet, where a real host could
  // block until a key; the virtual clock runs on through them as through any
  // other poll.
  int quiet_polls = 0;

  // One scripted key a call, as a sysop types them, or a whole paste.
  std::vector<std::uint16_t> read_keys(int timeout_ms) override;
  std::vector<std::uint16_t> read_keys_when_quiet(int timeout_ms) override {
    ++quiet_polls;
    return read_keys(timeout_ms);
  }
  void show(const Video& video) override;
  void speaker(unsigned hz) override;
  void bell() override { ++bells; }
  std::uint32_t ticks() override { return clock; }
  void wait_next_tick() override { clock = (clock + 1) % kTicksPerDay; }
  void port_written(std::uint16_t port, std::uint8_t value) override {
    port_writes.emplace_back(port, value);
  }
  void error_message(std::string_view text) override { stderr_text += text; }

 private:
  std::deque<std::vector<std::uint16_t>> script_;  // what each read gives
  std::size_t keys_left_ = 0;
};

}  // namespace pc
