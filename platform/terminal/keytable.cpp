/*
 * Turns a key or a typed character plus modifier bits into one BIOS keyboard word. bios_word picks
 * a column of the key's four-word row by modifier; bios_char_word hands it the bytes that stand
 * for Tab, Enter, Backspace and Esc and works out the rest from the character. Zero means no word,
 * and parse_keys then appends nothing.
 */
#include "platform/terminal/keytable.h"

#include "platform/bios_keys.h"

namespace pc {

namespace {

struct Row {
  std::uint16_t plain, shift, ctrl, alt;
};

// Indexed by Key, from Key::Up on; F1 to F10 come from bios::f and its kin.
constexpr Row kRows[] = {
    {bios::kUp, bios::kUp, 0x8D00, 0x9800},
    {bios::kDown, bios::kDown, 0x9100, 0xA000},
    {bios::kLeft, bios::kLeft, bios::kCtrlLeft, 0x9B00},
    {bios::kRight, bios::kRight, bios::kCtrlRight, 0x9D00},
    {bios::kHome, bios::kHome, bios::kCtrlHome, 0x9700},
    {bios::kEnd, bios::kEnd, bios::kCtrlEnd, 0x9F00},
    {bios::kPgUp, bios::kPgUp, bios::kCtrlPgUp, 0x9900},
    {bios::kPgDn, bios::kPgDn, bios::kCtrlPgDn, 0xA100},
    {bios::kIns, bios::kIns, 0x9200, 0xA200},
    {bios::kDel, bios::kDel, 0x9300, 0xA300},
};

Row fkey_row(int n) {
  if (n == 11) return {0x8500, 0x8700, 0x8900, 0x8B00};
  if (n == 12) return {0x8600, 0x8800, 0x8A00, 0x8C00};
  return {bios::f(n), bios::shift_f(n), bios::ctrl_f(n), bios::alt_f(n)};
}

// Tab, Enter, Backspace and Esc follow F12 in Key, so they must leave by the switch before kRows
// is indexed. Key::None would index it at -1, hence bios_word's check first; Key::Down, 2, gives
// row 1.
Row row_of(Key key) {
  switch (key) {
    case Key::Tab: return {bios::kTab, bios::kShiftTab, 0x9400, 0xA500};
    case Key::Enter: return {bios::kEnter, bios::kEnter, bios::kLineFeed, 0x1C00};
    case Key::Backspace: return {bios::kBackspace, bios::kBackspace, 0x0E7F, 0x0E00};
    case Key::Esc: return {bios::kEsc, bios::kEsc, bios::kEsc, 0x0100};
    default: break;
  }
  int k = static_cast<int>(key);
  if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F12))
    return fkey_row(k - static_cast<int>(Key::F1) + 1);
  return kRows[k - static_cast<int>(Key::Up)];
}

}  // namespace

std::uint16_t bios_word(Key key, int mods) {
  if (key == Key::None) return 0;
  Row row = row_of(key);
  if (mods & (kAlt | kMeta)) return row.alt;
  if (mods & kCtrl) return row.ctrl;
  if (mods & kShift) return row.shift;
  return row.plain;
}

std::uint16_t bios_char_word(std::uint8_t ch, int mods) {
  switch (ch) {
    case 0x08:
    case 0x7F: return bios_word(Key::Backspace, mods);
    case 0x09: return bios_word(Key::Tab, mods);
    case 0x0D: return bios_word(Key::Enter, mods);
    case 0x1B: return bios_word(Key::Esc, mods);
    default: break;
  }
  if (ch >= 0x80) return 0;
  if (mods & (kAlt | kMeta)) {
    // The parser's escape() relies on this 0 to take ESC as the Esc key and decode the next byte
    // separately.
    if (ch < 0x20) return 0;  // Ctrl-Alt and a letter: no key on the PC
    if (ch == ' ') return bios::for_char(' ');
    if (std::uint16_t w = bios::alt(static_cast<char>(ch)); w != 0) return w;
    return static_cast<std::uint16_t>(bios::for_char(ch) & 0xFF00);
  }
  if (mods & kCtrl) {
    // The low five bits make the control code: 'c' (0x63) and 'C' (0x43) both give 3.
    if ((ch >= '@' && ch <= '_') || (ch >= 'a' && ch <= 'z')) return bios::for_char(ch & 0x1F);
    if (ch == '2') return bios::for_char(0);
    if (ch == '6') return bios::for_char(0x1E);
    if (ch == '-') return bios::for_char(0x1F);
  }
  return bios::for_char(ch);
}

}  // namespace pc
