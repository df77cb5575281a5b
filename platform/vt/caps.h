// What the program needs of a terminal's terminfo entry, as one value: the
// strings of the frames, of full-screen mode, of the keypad and the bell,
// and the strings of the keys. Every string to send has its padding already
// handled (padded()), so that it goes out as it is; the terminal host's
// reader of the entry (terminal/terminfo.cpp) fills it, a test writes it
// out by hand.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/vt/frame_caps.h"

namespace pc {

struct Caps {
  FrameCaps frame;            // what a frame is made of (its strings, numbers and flags)
  std::string keypad_on;      // smkx: the keys send what the entry lists for them
  std::string keypad_off;     // rmkx
  std::string enter_screen;   // smcup: full-screen mode, the alternate screen where there is one
  std::string leave_screen;   // rmcup ("" where the terminal has no alternate screen)
  std::string normal;         // sgr0: normal attributes
  std::string ring;           // bel, or the visible bell (flash) where there is none
  // What each key of the entry sends, by its capability name (kcuu1, kf1
  // ...): the names known_key_names() gives. Keys are read, not sent: no
  // padding is taken out of them.
  std::map<std::string, std::string, std::less<>> keys;
};

// The bytes that take the terminal out of full-screen mode with the cursor
// shown (keypad off, normal attributes, the cursor, the normal screen): for
// every way out, a stop and the fatal-signal path too.
std::string reset_bytes(const Caps& caps);

// How the line to the terminal takes the delays a string asks for with
// "$<ms>" (ms with at most one decimal; "*": per line affected; "/": mandatory).
struct LinePadding {
  bool advisory = false;      // the line needs the advisory delays too: the terminal has no
                              // XON/XOFF (xon) and the line runs at its padding speed (pb) or above
  long chars_per_second = 0;  // the line's speed in characters (10 bits each); 0 where not known
  char pad = '\0';            // the entry's pad character (pad), else NUL
};

// `s` with each delay replaced by as many pad characters as fill it at the
// line's speed: a mandatory one always, an advisory one only where the line
// needs it; dropped otherwise. A "$<" that is no delay stays as it is. A
// delay per line affected counts one line (affected: the count where known).
std::string padded(std::string_view s, const LinePadding& line, int affected = 1);

}  // namespace pc
