// Watches getline's key loop turn by turn: each turn must have taken a key
// from the host since the turn before, or moved the edit position forward
// (placing a literal of the template). A turn that does neither repeats what
// the turn before did and goes round for ever without input. While a watch
// lives, its hook stands in getline_turn's place and calls fault on the first
// such turn; fault must not return (it throws or stops the process).
#pragma once

#include <cstddef>

#include "input/getline_turn.h"
#include "platform/headless/headless_host.h"

class TurnWatch {
 public:
  TurnWatch(const pc::HeadlessHost& host, void (*fault)()) {
    host_ = &host;
    fault_ = fault;
    first_ = true;
    previous_ = getline_turn;
    getline_turn = on_turn;
  }
  ~TurnWatch() { getline_turn = previous_; }
  TurnWatch(const TurnWatch&) = delete;
  TurnWatch& operator=(const TurnWatch&) = delete;

 private:
  static void on_turn(int edit_position) {
    const std::size_t keys_left = host_->keys_left();
    if (!first_ && keys_left >= keys_left_ && edit_position <= position_) fault_();
    first_ = false;
    keys_left_ = keys_left;
    position_ = edit_position;
  }

  static inline const pc::HeadlessHost* host_ = nullptr;
  static inline void (*fault_)() = nullptr;
  static inline bool first_ = true;
  static inline std::size_t keys_left_ = 0;
  static inline int position_ = 0;
  getline_turn_fn previous_;
};
