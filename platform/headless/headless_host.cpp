/*
 * Each script entry answers one read: type and press queue single keys, paste one block, and
 * read_keys takes them from the front.
 */
#include "platform/headless/headless_host.h"

#include "platform/keytable.h"
#include "platform/pc.h"

namespace pc {

void HeadlessHost::type(std::string_view text) {
  for (char ch : text) press(bios::for_char(static_cast<std::uint8_t>(ch)));
}

void HeadlessHost::press(std::uint16_t key_word, int times) {
  for (int i = 0; i < times; ++i) script_.push_back({key_word});
  // The loop queues nothing for a negative count, which unclamped would wrap to a huge size here.
  keys_left_ += static_cast<std::size_t>(times > 0 ? times : 0);
}

void HeadlessHost::paste(std::string_view text) {
  std::vector<std::uint16_t> words;
  for (char ch : text) words.push_back(bios::for_char(static_cast<std::uint8_t>(ch)));
  keys_left_ += words.size();
  if (!words.empty()) script_.push_back(std::move(words));
}

std::vector<std::uint16_t> HeadlessHost::read_keys(int timeout_ms) {
  if (!script_.empty()) {
    std::vector<std::uint16_t> keys = std::move(script_.front());
    script_.pop_front();
    keys_left_ -= keys.size();
    return keys;
  }
  // A wait without limit throws at once, since no key can come.
  if (timeout_ms >= 0 && idle_polls > 0) {
    --idle_polls;
    wait_next_tick();
    return {};
  }
  throw OutOfKeys();
}

void HeadlessHost::show(const Video& video) {
  ++shows;
  if (!record_screens) return;
  std::vector<std::string> rows;
  for (int r = 0; r < kRows; ++r) rows.push_back(row_text(r, video.active_page));
  screens.push_back(std::move(rows));
}

void HeadlessHost::speaker(unsigned hz) {
  // A change of pitch also ends the old tone: started at 5, changed at 8, it stops at 8.
  if (!tones.empty() && tones.back().stop == kSounding) tones.back().stop = clock;
  if (hz != 0) tones.push_back(Tone{clock, kSounding, hz});
}

}  // namespace pc
