// One string capability of the terminal's terminfo entry.
#pragma once

namespace pc {

// The capability `name` of the entry that curses (or setupterm) loaded, or
// nullptr when the terminal has none: terminfo gives a null pointer for an
// absent string and (char*)-1 for a name that is not a string capability.
const char* terminfo_string(const char* name);

}  // namespace pc
