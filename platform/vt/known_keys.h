// The key sequences that the terminal's terminfo entry lists, for the key
// parser to try before its own decoding.
#pragma once

#include <vector>

#include "platform/vt/keyparse.h"

namespace pc {

// The escape sequences, by string_of(name) (the entry's string or nullptr),
// of the keys of the key table that the entry lists.
std::vector<KnownSequence> known_keys(const char* (*string_of)(const char* name));

}  // namespace pc
