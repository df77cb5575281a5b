// The terminal's screen through curses: the PC's active page drawn cell by
// cell as code page 437 glyphs, its cursor, the bell, and the notice shown
// while the terminal is too small for the page.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/keyparse.h"

namespace pc::display {

// Full-screen mode on standard input and output; false with the reason when
// they are not a terminal curses can drive.
bool open(std::string& why);

// The terminal as it was before open(), curses' state freed.
void close();

// The terminal as the shell had it, while the program is stopped; resume()
// sets it up again and has the next draw repaint everything.
void suspend();
void resume();

// The terminal changed its size: take the new one, repaint at the next draw.
void refit();

// The terminal has room for 80 x 25.
bool fits();

// Brings the terminal up to date with the active page and its cursor, or
// with the notice while it is too small. Sends nothing when nothing changed.
void draw(const Video& video);

void ring();

// The locale's characters are UTF-8 (else glyphs outside ASCII get stand-ins).
bool utf8();

// The bytes that take the terminal out of full-screen mode, for the fatal-signal path.
std::string reset_bytes();

// The key sequences the terminfo entry lists for the keys of the key table.
std::vector<KnownSequence> known_keys();

}  // namespace pc::display
