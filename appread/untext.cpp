#include "appread/appread.h"

// The answer file went out in text mode, each 0x0A as 0x0D 0x0A. No answer
// holds a 0x0D of its own (Enter ends an entry), so every pair is one 0x0A.
std::string untext(std::string_view bytes) {
  std::string record;
  record.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t pair = bytes.find("\r\n", i);
    if (pair == std::string_view::npos) pair = bytes.size();
    record.append(bytes.substr(i, pair - i));
    i = pair + 1;  // past the 0x0D: the 0x0A begins the next piece
  }
  return record;
}
