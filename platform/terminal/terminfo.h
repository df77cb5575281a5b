// The terminal's terminfo entry, read in this one place: what the program
// sends and reads (Caps), with the padding handled as terminfo defines it.
// Needs the entry loaded (curses set up, or setupterm).
#pragma once

#include "platform/vt/caps.h"
#include "platform/vt/frame_caps.h"

namespace pc {

// Whether the entry has the string capability `name`.
bool terminfo_has(const char* name);

// Everything the program needs of the entry, its glyphs in `charset`.
// newline_returns: the
// terminal's output modes turn a line feed into a carriage return and line
// feed (OPOST and ONLCR). Delays are padded at the line's speed (curses'
// baudrate), mandatory ones always, advisory ones only where the entry has
// no XON/XOFF and the line runs at its padding speed or above.
Caps terminfo_caps(const Charset& charset, bool newline_returns = false);

// The frame capabilities alone: terminfo_caps(...).frame.
FrameCaps terminfo_frame_caps(const Charset& charset, bool newline_returns = false);

}  // namespace pc
