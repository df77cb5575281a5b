// The key codes that get_chr returns and the editors act on: an ordinary
// key is its character code (1 to 255), an extended key its negated BIOS scan
// code, Ctrl-C and Ctrl-Break both kCtrlC, 0 no key.
#pragma once

namespace key {

inline constexpr int kNone = 0;

// Ordinary keys.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kLineFeed = 10;  // Ctrl-Enter
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBlank = 32;
inline constexpr int kCtrlBackspace = 127;  // the character that Ctrl-Backspace types

// The character code that the BIOS gives for Ctrl-C, and the key code that
// both Ctrl-C and Ctrl-Break become.
inline constexpr int kCtrlCChar = 3;
inline constexpr int kCtrlC = -3;

// Extended keys.
inline constexpr int kShiftTab = -15;
inline constexpr int kF1 = -59;
inline constexpr int kF2 = -60;
inline constexpr int kF3 = -61;
inline constexpr int kF4 = -62;
inline constexpr int kF5 = -63;
inline constexpr int kF6 = -64;
inline constexpr int kF7 = -65;
inline constexpr int kF8 = -66;
inline constexpr int kF9 = -67;
inline constexpr int kF10 = -68;
inline constexpr int kHome = -71;
inline constexpr int kUp = -72;
inline constexpr int kPgUp = -73;
inline constexpr int kLeft = -75;
inline constexpr int kRight = -77;
inline constexpr int kEnd = -79;
inline constexpr int kDown = -80;
inline constexpr int kPgDn = -81;
inline constexpr int kIns = -82;
inline constexpr int kDel = -83;
inline constexpr int kCtrlLeft = -115;
inline constexpr int kCtrlRight = -116;
inline constexpr int kCtrlEnd = -117;
inline constexpr int kCtrlHome = -119;

// F1 to F10 from their number.
constexpr int f(int n) { return kF1 - (n - 1); }

}  // namespace key
