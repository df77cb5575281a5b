/*
 * Turns characters and keys into BIOS words by two routes. for_char and alt start from a character
 * and mostly take its scan code from its place in the US keyboard's rows; bios_word starts from a
 * key and picks one of its four words by modifier. bios_char_word joins the two: bytes that stand
 * for Backspace, Tab, Enter or Esc go to bios_word, and the rest go to for_char or alt. The tables
 * are constant, so a word depends on the arguments alone.
 */
#include "platform/keytable.h"

#include <cstring>

namespace bios {

namespace {

// The US keyboard's character keys row by row, unshifted and shifted, with
// the scan code of each row's first key.
struct KeyRow {
  const char* plain;
  const char* shifted;
  std::uint8_t first_scan;
};

constexpr KeyRow kCharacterRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

int scan_of_printable(char ch) {
  if (ch == ' ') return kScanSpace;
  // strchr also finds a string's closing zero, so character 0 would match just past the first row
  // and give 0x02 + 12 = 0x0E.
  if (ch == 0) return 0;
  for (const KeyRow& row : kCharacterRows) {
    // The index counts keys along the row, so plain and shifted must stay aligned: d and D are
    // both at index 2, giving 0x1E + 2 = 0x20.
    if (const char* p = std::strchr(row.plain, ch)) return row.first_scan + static_cast<int>(p - row.plain);
    if (const char* p = std::strchr(row.shifted, ch)) return row.first_scan + static_cast<int>(p - row.shifted);
  }
  return 0;
}

}  // namespace

std::uint16_t for_char(std::uint8_t ch) {
  switch (ch) {
    case 0x00: return kCtrlAt;
    case 0x08: return kBackspace;
    case 0x09: return kTab;
    case 0x0A: return kLineFeed;
    case 0x0D: return kEnter;
    case 0x1B: return kEsc;
    case 0x1C: return kCtrlBackslash;
    case 0x1D: return kCtrlRightBracket;
    case 0x1E: return kCtrlCaret;
    case 0x1F: return kCtrlUnderscore;
    case 0x7F: return kCtrlBackspace;
    default: break;
  }
  int scan = 0;
  // Codes 1 to 26 borrow their letter's key: 3 becomes c, scan code 0x2B + 3 = 0x2E, word 0x2E03.
  // Codes 8, 9, 10 and 13 have returned above, as their words carry other keys' scan codes.
  if (ch >= 1 && ch <= 26) {
    scan = scan_of_printable(static_cast<char>('a' + ch - 1));
  } else if (ch >= 0x20 && ch < 0x7F) {
    scan = scan_of_printable(static_cast<char>(ch));
  }
  return static_cast<std::uint16_t>(extended(scan) | ch);
}

std::uint16_t alt(char ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  // Alt moves the digits to scan codes of their own: Alt-3 gives 0x7A, while plain 3 has 0x04.
  if (ch >= '1' && ch <= '9') return extended(kScanAlt1 + ch - '1');
  if (ch == '0') return kAlt0;
  if (ch == '-') return kAltMinus;
  if (ch == '=') return kAltEquals;
  if (ch >= 'a' && ch <= 'z') return extended(scan_of_printable(ch));
  return 0;
}

}  // namespace bios

namespace pc {

namespace {

struct Row {
  std::uint16_t plain, shift, ctrl, alt;
};

// Indexed by Key, from Key::Up to Key::Del.
constexpr Row kEditingRows[] = {
    {bios::kUp, bios::kUp, bios::kCtrlUp, bios::kAltUp},
    {bios::kDown, bios::kDown, bios::kCtrlDown, bios::kAltDown},
    {bios::kLeft, bios::kLeft, bios::kCtrlLeft, bios::kAltLeft},
    {bios::kRight, bios::kRight, bios::kCtrlRight, bios::kAltRight},
    {bios::kHome, bios::kHome, bios::kCtrlHome, bios::kAltHome},
    {bios::kEnd, bios::kEnd, bios::kCtrlEnd, bios::kAltEnd},
    {bios::kPgUp, bios::kPgUp, bios::kCtrlPgUp, bios::kAltPgUp},
    {bios::kPgDn, bios::kPgDn, bios::kCtrlPgDn, bios::kAltPgDn},
    {bios::kIns, bios::kIns, bios::kCtrlIns, bios::kAltIns},
    {bios::kDel, bios::kDel, bios::kCtrlDel, bios::kAltDel},
};

Row row_of(Key key) {
  switch (key) {
    case Key::Tab: return {bios::kTab, bios::kShiftTab, bios::kCtrlTab, bios::kAltTab};
    case Key::Enter: return {bios::kEnter, bios::kEnter, bios::kLineFeed, bios::kAltEnter};
    case Key::Backspace: return {bios::kBackspace, bios::kBackspace, bios::kCtrlBackspace, bios::kAltBackspace};
    case Key::Esc: return {bios::kEsc, bios::kEsc, bios::kEsc, bios::kAltEsc};
    default: break;
  }
  int k = static_cast<int>(key);
  if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F12)) {
    int n = k - static_cast<int>(Key::F1) + 1;
    return {bios::f(n), bios::shift_f(n), bios::ctrl_f(n), bios::alt_f(n)};
  }
  // Key::None would index -1 here; bios_word returns before calling with it.
  return kEditingRows[k - static_cast<int>(Key::Up)];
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
  constexpr std::uint8_t kDelByte = 0x7F;  // the Backspace key as terminals send it
  constexpr std::uint8_t kEscByte = 0x1B;
  // This comes before the modifier tests so that a tab byte with kShift still becomes Shift-Tab,
  // 0x0F00.
  switch (ch) {
    case '\b':
    case kDelByte: return bios_word(Key::Backspace, mods);
    case '\t': return bios_word(Key::Tab, mods);
    case '\r': return bios_word(Key::Enter, mods);
    case kEscByte: return bios_word(Key::Esc, mods);
    default: break;
  }
  if (ch >= 0x80) return 0;
  if (mods & (kAlt | kMeta)) {
    if (ch < 0x20) return 0;  // Ctrl-Alt and a letter: no key on the PC
    if (ch == ' ') return bios::for_char(' ');
    if (std::uint16_t w = bios::alt(static_cast<char>(ch)); w != 0) return w;
    // alt knows no punctuation but minus and equals. Other marks keep their key's scan code and
    // lose the character: Alt-; turns 0x273B into 0x2700.
    return static_cast<std::uint16_t>(bios::for_char(ch) & 0xFF00);
  }
  if (mods & kCtrl) {
    // Keeping the low five bits makes the control code: c, 0x63, becomes 3. The backquote, 0x60,
    // lies outside both ranges and would otherwise become 0.
    if ((ch >= '@' && ch <= '_') || (ch >= 'a' && ch <= 'z')) return bios::for_char(ch & 0x1F);
    if (ch == '2') return bios::for_char(0);
    if (ch == '6') return bios::for_char(0x1E);
    if (ch == '-') return bios::for_char(0x1F);
  }
  return bios::for_char(ch);
}

}  // namespace pc
