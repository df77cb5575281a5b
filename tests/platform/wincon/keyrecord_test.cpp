// The console's key events as the PC's BIOS words: a table of records and the
// words they give.
#include "platform/wincon/keyrecord.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keytable.h"
#include "tests/support/cases.h"

namespace {

using pc::KeyRecord;

// Modifier sets of the records below.
enum Mods { None = 0, Shift = 1, LCtrl = 2, RCtrl = 4, LAlt = 8, RAlt = 16, Enhanced = 32, Up = 64 };

KeyRecord rec(std::uint16_t scan, char16_t ch, int mods = None) {
  KeyRecord k;
  k.down = (mods & Up) == 0;
  k.scan = scan;
  k.ch = ch;
  k.enhanced = (mods & Enhanced) != 0;
  k.shift = (mods & Shift) != 0;
  k.left_ctrl = (mods & LCtrl) != 0;
  k.right_ctrl = (mods & RCtrl) != 0;
  k.left_alt = (mods & LAlt) != 0;
  k.right_alt = (mods & RAlt) != 0;
  return k;
}

struct Case {
  const char* name;
  KeyRecord key;
  std::uint16_t word;
};

class KeyRecordWord : public ::testing::TestWithParam<Case> {};

TEST_P(KeyRecordWord, GivesTheBiosWord) {
  const Case& c = GetParam();
  EXPECT_EQ(pc::key_record_word(c.key), c.word) << std::hex << "got 0x" << pc::key_record_word(c.key);
}

const Case kCases[] = {
    // Characters, with the scan code of their key on a US keyboard.
    {"LetterA", rec(0x1E, u'a'), 0x1E61},
    {"ShiftA", rec(0x1E, u'A', Shift), 0x1E41},
    {"Digit7", rec(0x08, u'7'), 0x0837},
    {"Space", rec(0x39, u' '), 0x3920},
    {"CtrlA", rec(0x1E, 0x01, LCtrl), 0x1E01},
    {"CtrlZRight", rec(0x2C, 0x1A, RCtrl), 0x2C1A},
    {"AltX", rec(0x2D, u'x', LAlt), 0x2D00},
    {"AltShiftX", rec(0x2D, u'X', LAlt | Shift), 0x2D00},
    {"Alt1", rec(0x02, u'1', LAlt), 0x7800},
    // Outside ASCII: the code page 437 byte with scan code 0; none when it lacks one.
    {"UmlautU", rec(0x1A, u'\u00FC'), 0x0081},
    {"PoundSign", rec(0x04, u'\u00A3', Shift), 0x009C},
    {"EuroSignIsNoKey", rec(0x12, u'\u20AC', LCtrl | RAlt), 0},
    {"HalfASurrogatePairIsNoKey", rec(0, 0xD83D), 0},
    // AltGr (left Ctrl and right Alt) typing a character is the character alone.
    {"AltGrAt", rec(0x10, u'@', LCtrl | RAlt), 0x0340},
    {"AltGrBrace", rec(0x08, u'{', LCtrl | RAlt), 0x1A7B},
    {"AltGrUmlaut", rec(0x1A, u'\u00E4', LCtrl | RAlt), 0x0084},
    // Named keys through the key table: Alt before Ctrl before Shift.
    {"Enter", rec(0x1C, u'\r'), bios::kEnter},
    {"CtrlEnterIsLineFeed", rec(0x1C, u'\n', LCtrl), bios::kLineFeed},
    {"KeypadEnter", rec(0x1C, u'\r', Enhanced), bios::kEnter},
    {"Backspace", rec(0x0E, 0x08), bios::kBackspace},
    {"CtrlBackspace", rec(0x0E, 0x7F, LCtrl), 0x0E7F},
    {"Tab", rec(0x0F, u'\t'), bios::kTab},
    {"ShiftTab", rec(0x0F, 0, Shift), bios::kShiftTab},
    {"Esc", rec(0x01, 0x1B), bios::kEsc},
    {"F1", rec(0x3B, 0), bios::f(1)},
    {"F10", rec(0x44, 0), bios::f(10)},
    {"ShiftF2", rec(0x3C, 0, Shift), bios::shift_f(2)},
    {"CtrlF3", rec(0x3D, 0, RCtrl), bios::ctrl_f(3)},
    {"AltF4", rec(0x3E, 0, LAlt), bios::alt_f(4)},
    {"F11", rec(0x57, 0), 0x8500},
    {"F12", rec(0x58, 0), 0x8600},
    {"Left", rec(0x4B, 0, Enhanced), bios::kLeft},
    {"Right", rec(0x4D, 0, Enhanced), bios::kRight},
    {"CtrlLeft", rec(0x4B, 0, LCtrl | Enhanced), bios::kCtrlLeft},
    {"CtrlRight", rec(0x4D, 0, RCtrl | Enhanced), bios::kCtrlRight},
    {"Home", rec(0x47, 0, Enhanced), bios::kHome},
    {"End", rec(0x4F, 0, Enhanced), bios::kEnd},
    {"CtrlHome", rec(0x47, 0, LCtrl | Enhanced), bios::kCtrlHome},
    {"Ins", rec(0x52, 0, Enhanced), bios::kIns},
    {"Del", rec(0x53, 0, Enhanced), bios::kDel},
    {"ShiftDel", rec(0x53, 0, Shift | Enhanced), bios::kDel},
    {"AltUp", rec(0x48, 0, LAlt | Enhanced), 0x9800},
    {"PgDn", rec(0x51, 0, Enhanced), bios::kPgDn},
    // The keypad: cursor keys without Num Lock, digits with it.
    {"KeypadHomeWithoutNumLock", rec(0x47, 0), bios::kHome},
    {"KeypadSevenWithNumLock", rec(0x47, u'7'), 0x4737},
    {"KeypadPointWithNumLock", rec(0x53, u'.'), 0x532E},
    {"KeypadPlus", rec(0x4E, u'+'), 0x0D2B},
    // No key: releases, lone modifiers, dead keys, Alt and keypad digits composing.
    {"ReleaseIsNoKey", rec(0x1E, u'a', Up), 0},
    {"ShiftAloneIsNoKey", rec(0x2A, 0, Shift), 0},
    {"RightShiftAloneIsNoKey", rec(0x36, 0, Shift), 0},
    {"CtrlAloneIsNoKey", rec(0x1D, 0, LCtrl), 0},
    {"AltAloneIsNoKey", rec(0x38, 0, LAlt), 0},
    {"CapsLockIsNoKey", rec(0x3A, 0), 0},
    {"WindowsKeyIsNoKey", rec(0x5B, 0, Enhanced), 0},
    {"DeadKeyIsNoKey", rec(0x0D, 0), 0},
    {"CtrlAltLetterTypingNothingIsNoKey", rec(0x1E, 0, LCtrl | LAlt), 0},
    {"AltKeypadDigitIsNoKey", rec(0x4F, 0, LAlt), 0},
    // The Alt release that brings a character composed on the keypad, or pasted.
    {"AltReleaseWithCharacter", rec(0x38, u'\u00E9', Up), 0x0082},
    {"AltReleaseWithAsciiCharacter", rec(0x38, u'A', Up), 0x1E41},
    {"AltReleaseAloneIsNoKey", rec(0x38, 0, Up), 0},
    // Pasted or injected text: no scan code, only the character.
    {"PastedLetter", rec(0, u'q'), 0x1071},
    {"PastedBoxCorner", rec(0, u'\u2554'), 0x00C9},
    {"NothingAtAllIsNoKey", rec(0, 0), 0},
};

INSTANTIATE_TEST_SUITE_P(Records, KeyRecordWord, ::testing::ValuesIn(kCases),
                         CaseName());

}  // namespace
