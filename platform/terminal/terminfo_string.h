// What the terminal's terminfo entry gives: one string capability, and the
// frame writer's strings.
#pragma once

#include "platform/vt/frame_writer.h"

namespace pc {

// The capability `name` of the entry that curses (or setupterm) loaded, or
// nullptr when the terminal has none: terminfo gives a null pointer for an
// absent string and (char*)-1 for a name that is not a string capability.
const char* terminfo_string(const char* name);

// The frame capabilities of the terminal that curses (or setupterm) set up;
// newline_returns: the terminal's output modes turn a line feed into a
// carriage return and line feed (OPOST and ONLCR).
FrameCaps terminfo_frame_caps(bool utf8, bool newline_returns = false);

}  // namespace pc
