/*
 * Cuts input into lines as it arrives, holding an unfinished line between calls.
 */
#include "platform/lines.h"

namespace pc {

void LineSplitter::take(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      lines_.push_back(std::move(partial_));
      partial_.clear();
    } else if (partial_.size() <= kMaxLine) {
      // Tested before the append, so a long line stops at 1025 bytes.
      partial_ += c;
    }
  }
}

std::optional<std::string> LineSplitter::next(bool at_end) {
  if (lines_.empty()) {
    if (!at_end || partial_.empty()) return std::nullopt;
    take("\n");
  }
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace pc
