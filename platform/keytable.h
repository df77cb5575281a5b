// The one table of PC keys: a base key with modifiers, and the BIOS keyboard
// word (scan code high byte, character code low byte) that a PC with a US
// keyboard gives for it. Every host turns its keys into words through this
// table, and the tests' scripts name their keys from it, so that a test's
// Ctrl-Left is the word a terminal delivers for Ctrl-Left.
//
// A key and a character are not the same. The Backspace key gives 0E08 (a
// terminal sends it as DEL or ^H, and both are that key: bios_char_word). A
// typed character 127 is what Ctrl-Backspace gives, 0E7F (for_char, which a
// script uses to type a text byte by byte).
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

// The BIOS word for a character that a terminal sent (0 to 255), with the
// modifiers that came with it: DEL and ^H are the Backspace key, ^I Tab, ^M
// Enter, ESC Esc; Alt and a key of the main block gives that key's scan code
// alone. 0 when the PC has no such key.
std::uint16_t bios_char_word(std::uint8_t ch, int mods);

}  // namespace pc

namespace bios {

// Extended keys give character 0 and their scan code.
constexpr std::uint16_t extended(int scan) { return static_cast<std::uint16_t>(scan << 8); }

// Scan codes that the table counts from.
inline constexpr int kScanF1 = 0x3B;
inline constexpr int kScanShiftF1 = 0x54;
inline constexpr int kScanCtrlF1 = 0x5E;
inline constexpr int kScanAltF1 = 0x68;
inline constexpr int kScanAlt1 = 0x78;  // Alt-1 to Alt-9 run on from here
inline constexpr int kScanSpace = 0x39;

// The editing and cursor keys; Shift leaves them as they are.
inline constexpr std::uint16_t kHome = extended(0x47);
inline constexpr std::uint16_t kUp = extended(0x48);
inline constexpr std::uint16_t kPgUp = extended(0x49);
inline constexpr std::uint16_t kLeft = extended(0x4B);
inline constexpr std::uint16_t kRight = extended(0x4D);
inline constexpr std::uint16_t kEnd = extended(0x4F);
inline constexpr std::uint16_t kDown = extended(0x50);
inline constexpr std::uint16_t kPgDn = extended(0x51);
inline constexpr std::uint16_t kIns = extended(0x52);
inline constexpr std::uint16_t kDel = extended(0x53);

inline constexpr std::uint16_t kCtrlLeft = extended(0x73);
inline constexpr std::uint16_t kCtrlRight = extended(0x74);
inline constexpr std::uint16_t kCtrlEnd = extended(0x75);
inline constexpr std::uint16_t kCtrlPgDn = extended(0x76);
inline constexpr std::uint16_t kCtrlHome = extended(0x77);
inline constexpr std::uint16_t kCtrlPgUp = extended(0x84);
inline constexpr std::uint16_t kCtrlUp = extended(0x8D);
inline constexpr std::uint16_t kCtrlDown = extended(0x91);
inline constexpr std::uint16_t kCtrlIns = extended(0x92);
inline constexpr std::uint16_t kCtrlDel = extended(0x93);
inline constexpr std::uint16_t kCtrlTab = extended(0x94);

inline constexpr std::uint16_t kAltHome = extended(0x97);
inline constexpr std::uint16_t kAltUp = extended(0x98);
inline constexpr std::uint16_t kAltPgUp = extended(0x99);
inline constexpr std::uint16_t kAltLeft = extended(0x9B);
inline constexpr std::uint16_t kAltRight = extended(0x9D);
inline constexpr std::uint16_t kAltEnd = extended(0x9F);
inline constexpr std::uint16_t kAltDown = extended(0xA0);
inline constexpr std::uint16_t kAltPgDn = extended(0xA1);
inline constexpr std::uint16_t kAltIns = extended(0xA2);
inline constexpr std::uint16_t kAltDel = extended(0xA3);
inline constexpr std::uint16_t kAltTab = extended(0xA5);

// The keys that give a character with their scan code.
inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kAltEsc = extended(0x01);
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kCtrlBackspace = 0x0E7F;  // also the typed character 127
inline constexpr std::uint16_t kAltBackspace = extended(0x0E);
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kShiftTab = extended(0x0F);
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kLineFeed = 0x1C0A;  // Ctrl-Enter
inline constexpr std::uint16_t kAltEnter = extended(0x1C);

// Control characters that the PC gives with the scan code of a key other
// than their letter's.
inline constexpr std::uint16_t kCtrlAt = extended(0x03);  // Ctrl-2, character 0
inline constexpr std::uint16_t kCtrlBackslash = 0x2B1C;
inline constexpr std::uint16_t kCtrlRightBracket = 0x1B1D;
inline constexpr std::uint16_t kCtrlCaret = 0x071E;       // Ctrl-6
inline constexpr std::uint16_t kCtrlUnderscore = 0x0C1F;  // Ctrl-minus
inline constexpr std::uint16_t kCtrlC = 0x2E03;
inline constexpr std::uint16_t kCtrlBreak = 0x0000;  // the BIOS's entry for Ctrl-Break

// Alt and the digit row's keys.
inline constexpr std::uint16_t kAlt0 = extended(0x81);
inline constexpr std::uint16_t kAltMinus = extended(0x82);
inline constexpr std::uint16_t kAltEquals = extended(0x83);

// F1 to F12 (n from 1 to 12) and their Shift, Ctrl and Alt forms.
inline constexpr std::uint16_t kF11 = extended(0x85);
inline constexpr std::uint16_t kF12 = extended(0x86);
inline constexpr std::uint16_t kShiftF11 = extended(0x87);
inline constexpr std::uint16_t kShiftF12 = extended(0x88);
inline constexpr std::uint16_t kCtrlF11 = extended(0x89);
inline constexpr std::uint16_t kCtrlF12 = extended(0x8A);
inline constexpr std::uint16_t kAltF11 = extended(0x8B);
inline constexpr std::uint16_t kAltF12 = extended(0x8C);

constexpr std::uint16_t f(int n) { return n <= 10 ? extended(kScanF1 + n - 1) : n == 11 ? kF11 : kF12; }
constexpr std::uint16_t shift_f(int n) {
  return n <= 10 ? extended(kScanShiftF1 + n - 1) : n == 11 ? kShiftF11 : kShiftF12;
}
constexpr std::uint16_t ctrl_f(int n) {
  return n <= 10 ? extended(kScanCtrlF1 + n - 1) : n == 11 ? kCtrlF11 : kCtrlF12;
}
constexpr std::uint16_t alt_f(int n) { return n <= 10 ? extended(kScanAltF1 + n - 1) : n == 11 ? kAltF11 : kAltF12; }

// The word for a typed character code 0 to 255: the character with the scan
// code of its key on a US keyboard (control codes as Ctrl and a letter, 127
// as Ctrl-Backspace). Codes above 127 come from Alt and the keypad, which
// gives scan code 0.
std::uint16_t for_char(std::uint8_t ch);

// Alt and a letter or digit (or minus, equals): scan code of the key,
// character 0. 0 when ch is none of those.
std::uint16_t alt(char ch);

}  // namespace bios
