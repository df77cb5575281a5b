// The named keys of a terminal keyboard with their modifiers, and the BIOS
// word a PC keyboard gives for each combination.
#pragma once

#include <cstdint>

namespace pc {

enum class Key : std::uint8_t {
  None,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Tab, Enter, Backspace, Esc,
};

// Modifier bits, as xterm numbers them: its parameter m is 1 + these bits.
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;
inline constexpr int kMeta = 8;  // taken as Alt

// F1 to F12 from their number.
constexpr Key fkey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }

// The BIOS word for a key with modifiers, as the PC's BIOS ranks them: Alt
// first, then Ctrl, then Shift. 0 for Key::None.
std::uint16_t bios_word(Key key, int mods);

// The BIOS word for a typed character (0 to 255) with modifiers: Alt and a
// key of the main block gives that key's scan code alone. 0 when the PC has
// no such key.
std::uint16_t bios_char_word(std::uint8_t ch, int mods);

}  // namespace pc
