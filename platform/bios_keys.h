// BIOS keyboard words (scan code high byte, character code low byte) as a
// PC with a US keyboard gives them. Both hosts produce these.
#pragma once

#include <cstdint>

namespace bios {

inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kShiftTab = 0x0F00;
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kLineFeed = 0x1C0A;  // Ctrl-Enter
inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kCtrlC = 0x2E03;
inline constexpr std::uint16_t kCtrlBreak = 0x0000;
inline constexpr std::uint16_t kHome = 0x4700;
inline constexpr std::uint16_t kUp = 0x4800;
inline constexpr std::uint16_t kPgUp = 0x4900;
inline constexpr std::uint16_t kLeft = 0x4B00;
inline constexpr std::uint16_t kRight = 0x4D00;
inline constexpr std::uint16_t kEnd = 0x4F00;
inline constexpr std::uint16_t kDown = 0x5000;
inline constexpr std::uint16_t kPgDn = 0x5100;
inline constexpr std::uint16_t kIns = 0x5200;
inline constexpr std::uint16_t kDel = 0x5300;
inline constexpr std::uint16_t kCtrlLeft = 0x7300;
inline constexpr std::uint16_t kCtrlRight = 0x7400;
inline constexpr std::uint16_t kCtrlEnd = 0x7500;
inline constexpr std::uint16_t kCtrlHome = 0x7700;
inline constexpr std::uint16_t kCtrlPgDn = 0x7600;
inline constexpr std::uint16_t kCtrlPgUp = 0x8400;

// F1 to F10 (n from 1 to 10) and their Shift, Ctrl and Alt forms.
constexpr std::uint16_t f(int n) { return static_cast<std::uint16_t>((0x3A + n) << 8); }
constexpr std::uint16_t shift_f(int n) { return static_cast<std::uint16_t>((0x53 + n) << 8); }
constexpr std::uint16_t ctrl_f(int n) { return static_cast<std::uint16_t>((0x5D + n) << 8); }
constexpr std::uint16_t alt_f(int n) { return static_cast<std::uint16_t>((0x67 + n) << 8); }

// The word for a typed character code 0 to 255: the character with the scan
// code of its key on a US keyboard (control codes as Ctrl and a letter).
// Codes above 127 come from Alt and the keypad, which gives scan code 0.
std::uint16_t for_char(std::uint8_t ch);

// Alt and a letter or digit: scan code of the key, character 0. 0 when ch
// is neither.
std::uint16_t alt(char ch);

}  // namespace bios
