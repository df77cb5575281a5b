// A key event of the Windows console, in the program's own terms, and the
// BIOS word it gives. The Windows console host fills a KeyRecord from each key event
// it reads; the translation is a pure function, so that it is built and
// tested on every platform.
#pragma once

#include <cstdint>

namespace pc {

struct KeyRecord {
  bool down = true;            // pressed (or repeated), not released
  std::uint16_t scan = 0;      // the key's scan code, as a PC keyboard numbers its keys
  bool enhanced = false;       // a key of the grey block (arrows, Home, Ins ...) or the keypad's Enter
  char16_t ch = 0;             // the UTF-16 unit that the key types, 0 for none
  bool shift = false;
  bool left_ctrl = false, right_ctrl = false;
  bool left_alt = false, right_alt = false;
};

// The BIOS word for a key event, 0 when it gives no key: a key release (but
// for the Alt release that brings a character made with Alt and the keypad,
// or pasted), a lone modifier, a dead key, Alt and keypad digits while a
// character is being composed, and characters that code page 437 lacks.
// Named keys go through the key table with their modifiers (Alt before Ctrl
// before Shift); characters through code page 437. A character typed with
// Ctrl and Alt together (AltGr) is the character alone.
std::uint16_t key_record_word(const KeyRecord& key);

}  // namespace pc
