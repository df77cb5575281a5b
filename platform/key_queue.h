// The keys a host has read but the PC has not yet taken. The host reads its
// input whenever the PC calls it, so that a paste never backs up in the
// terminal (where the interrupt key would wait behind it); the queue keeps
// what the PC has not taken up to a bound, as the PC's keyboard buffer did,
// and drops the rest. Both hosts use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pc {

class KeyQueue {
 public:
  // A whole screen of answers pasted at once, each at its longest with its
  // Enter (the second entry screen's, 168 keys, the most), with room to
  // spare; so also the longest answer (55 characters). A paste into a full
  // field has each of these keys refused with a tone before the next.
  static constexpr std::size_t kCapacity = 256;

  // Keeps the key, or drops it when the queue is full. True for the first
  // key dropped since the PC last took keys: the host sounds the tone for
  // it, once, as the PC's keyboard beeped at a full buffer.
  bool push_or_drop(std::uint16_t word) {
    if (keys_.size() < kCapacity) {
      keys_.push_back(word);
      return false;
    }
    return !std::exchange(dropping_, true);
  }

  // Every key kept, oldest first; the queue is empty after.
  std::vector<std::uint16_t> take() {
    dropping_ = false;
    return std::exchange(keys_, {});
  }

  bool empty() const { return keys_.empty(); }

 private:
  std::vector<std::uint16_t> keys_;
  bool dropping_ = false;
};

}  // namespace pc
