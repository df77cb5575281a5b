// The key sequences that the terminal's terminfo entry lists, for the key
// parser to try before its own decoding.
#pragma once

#include <string>
#include <vector>

#include "platform/vt/caps.h"
#include "platform/vt/keyparse.h"

namespace pc {

// The capability names of the keys that known_keys looks for, for the
// reader of the entry to fill Caps::keys with.
std::vector<std::string> known_key_names();

// The escape sequences of the keys of the key table that the entry lists,
// F11 and F12 among them; and DEL as the Delete key where the entry's
// Delete sends it and its Backspace does not.
std::vector<KnownSequence> known_keys(const Caps& caps);

}  // namespace pc
