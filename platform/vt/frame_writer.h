// A frame for the terminal in one piece: the bytes that take the terminal
// from what it shows (the shadow) to the cells wanted, built in one buffer so
// that the whole update goes out in one write(2) (write_waiting), one packet over SSH.
// Curses flushes at every cursor move between rows; this writer uses the
// terminal's own control strings and nothing else.
#pragma once

#include <string>

#include "platform/vt/frame_caps.h"
#include "platform/vt/terminal_screen.h"

namespace pc {

// Appends to out what turns the terminal from `shown` into `wanted`, and
// makes `shown` the new state, in the fewest bytes it finds: the diff of the
// cells, or the screen cleared first, or the rows that stay scrolled into
// place first; runs of blanks erased, the
// shortest cursor moves, attributes only where they change, and normal
// attributes again at the end. Nothing when nothing differs. `terminal_rows`
// is the terminal's height, when it has more rows than the frame (0: as many).
void write_frame(const WantedScreen& wanted, TerminalScreen& shown, const FrameCaps& caps, std::string& out,
                 int terminal_rows = 0);

// Scrolls the whole terminal by `rows` (up, the rows coming in at the bottom,
// when positive) and moves the shadow with it, so that the next frame writes
// only the rows that came in blank. False (nothing done) when the terminal
// cannot scroll so.
bool scroll_frame(int rows, TerminalScreen& shown, const FrameCaps& caps, std::string& out);

}  // namespace pc
