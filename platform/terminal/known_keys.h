// The key sequences that the terminal's terminfo entry lists, for the key
// parser to try before its own decoding.
#pragma once

#include <vector>

#include "platform/terminal/keyparse.h"

namespace pc {

// Needs the terminfo entry loaded (the display open): the escape sequences
// of the keys of the key table that the entry lists.
std::vector<KnownSequence> known_keys();

}  // namespace pc
