// The key table against the words of the PC's own keyboard BIOS (the
// enhanced keyboard's INT 16h words: scan code high, character low), written
// here as the numbers of the PC's keystroke tables, so that a wrong entry in
// the table, or in a name the tests' scripts use, shows.
#include "platform/keytable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using pc::Key;

struct KeyWords {
  const char* name;
  Key key;
  std::uint16_t plain, shift, ctrl, alt;
};

const KeyWords kKeyWords[] = {
    {"Up", Key::Up, 0x4800, 0x4800, 0x8D00, 0x9800},
    {"Down", Key::Down, 0x5000, 0x5000, 0x9100, 0xA000},
    {"Left", Key::Left, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", Key::Right, 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"Home", Key::Home, 0x4700, 0x4700, 0x7700, 0x9700},
    {"End", Key::End, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"PgUp", Key::PgUp, 0x4900, 0x4900, 0x8400, 0x9900},
    {"PgDn", Key::PgDn, 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", Key::Ins, 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", Key::Del, 0x5300, 0x5300, 0x9300, 0xA300},
    {"F1", Key::F1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", Key::F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", Key::F3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", Key::F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", Key::F5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", Key::F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", Key::F7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", Key::F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", Key::F9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", Key::F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", Key::F11, 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", Key::F12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Tab", Key::Tab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"Enter", Key::Enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"Backspace", Key::Backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Esc", Key::Esc, 0x011B, 0x011B, 0x011B, 0x0100},
};

TEST(KeyTableWords, EveryKeyWithEachModifierGivesThePcsWord) {
  for (const KeyWords& k : kKeyWords) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(pc::bios_word(k.key, 0), k.plain);
    EXPECT_EQ(pc::bios_word(k.key, pc::kShift), k.shift);
    EXPECT_EQ(pc::bios_word(k.key, pc::kCtrl), k.ctrl);
    EXPECT_EQ(pc::bios_word(k.key, pc::kAlt), k.alt);
    EXPECT_EQ(pc::bios_word(k.key, pc::kMeta), k.alt);
    // The PC ranks Alt over Ctrl over Shift.
    EXPECT_EQ(pc::bios_word(k.key, pc::kShift | pc::kCtrl), k.ctrl);
    EXPECT_EQ(pc::bios_word(k.key, pc::kCtrl | pc::kAlt), k.alt);
  }
  EXPECT_EQ(pc::bios_word(Key::None, pc::kCtrl), 0);
}

struct CharWord {
  const char* name;
  std::uint16_t word;  // what the table gives
  std::uint16_t pc;    // the PC's word
};

const CharWord kCharWords[] = {
    {"a", bios::for_char('a'), 0x1E61},
    {"Shift-A", bios::for_char('A'), 0x1E41},
    {"1", bios::for_char('1'), 0x0231},
    {"Shift-1", bios::for_char('!'), 0x0221},
    {"Space", bios::for_char(' '), 0x3920},
    {"Backslash", bios::for_char('\\'), 0x2B5C},
    {"Slash", bios::for_char('/'), 0x352F},
    {"Backquote", bios::for_char('`'), 0x2960},
    {"Ctrl-A", bios::for_char(0x01), 0x1E01},
    {"Ctrl-C", bios::for_char(0x03), 0x2E03},
    {"Ctrl-Z", bios::for_char(0x1A), 0x2C1A},
    {"Ctrl-2", bios::for_char(0x00), 0x0300},
    {"Ctrl-6", bios::for_char(0x1E), 0x071E},
    {"Ctrl-Minus", bios::for_char(0x1F), 0x0C1F},
    {"Ctrl-Backslash", bios::for_char(0x1C), 0x2B1C},
    {"Ctrl-RightBracket", bios::for_char(0x1D), 0x1B1D},
    {"Ctrl-LeftBracket", bios::for_char(0x1B), 0x011B},  // the Esc key's word
    {"Ctrl-Backspace", bios::for_char(0x7F), 0x0E7F},
    {"KeypadAlt130", bios::for_char(0x82), 0x0082},
    {"Alt-A", bios::alt('a'), 0x1E00},
    {"Alt-Z", bios::alt('Z'), 0x2C00},
    {"Alt-1", bios::alt('1'), 0x7800},
    {"Alt-9", bios::alt('9'), 0x8000},
    {"Alt-0", bios::alt('0'), 0x8100},
    {"Alt-Minus", bios::alt('-'), 0x8200},
    {"Alt-Equals", bios::alt('='), 0x8300},
    // As a terminal sends them: the character and the modifiers that came with it.
    {"TerminalCtrl-2", pc::bios_char_word('2', pc::kCtrl), 0x0300},
    {"TerminalCtrl-Space", pc::bios_char_word('@', pc::kCtrl), 0x0300},
    {"TerminalCtrl-6", pc::bios_char_word('6', pc::kCtrl), 0x071E},
    {"TerminalCtrl-Minus", pc::bios_char_word('-', pc::kCtrl), 0x0C1F},
    {"TerminalCtrl-c", pc::bios_char_word('c', pc::kCtrl), 0x2E03},
    {"TerminalAlt-x", pc::bios_char_word('x', pc::kAlt), 0x2D00},
    {"TerminalAlt-Semicolon", pc::bios_char_word(';', pc::kAlt), 0x2700},
    {"TerminalDel", pc::bios_char_word(0x7F, 0), 0x0E08},
};

TEST(KeyTableWords, EveryCharacterGivesThePcsWord) {
  for (const CharWord& c : kCharWords) EXPECT_EQ(c.word, c.pc) << c.name;
}

}  // namespace
