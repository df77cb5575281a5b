// The names of the key table, which the tests' scripts use, against the
// words that the terminal's decoder delivers for the same keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keytable.h"
#include "platform/vt/keyparse.h"

namespace {

using pc::Key;

// A key's words by name, plain and with Shift, Ctrl and Alt, and how xterm
// sends it: "CSI 1;m <final>" for a final letter, else "CSI n;m ~"; keys that
// are characters come as "CSI 27;m;<code>~" (modifyOtherKeys).
struct NamedKey {
  const char* name;
  Key key;
  char final;   // 0: a "~" key with number n, or a character key with code n
  int n;
  std::uint16_t plain, shift, ctrl, alt;
};

const NamedKey kNamedKeys[] = {
    {"Up", Key::Up, 'A', 1, bios::kUp, bios::kUp, bios::kCtrlUp, bios::kAltUp},
    {"Down", Key::Down, 'B', 1, bios::kDown, bios::kDown, bios::kCtrlDown, bios::kAltDown},
    {"Right", Key::Right, 'C', 1, bios::kRight, bios::kRight, bios::kCtrlRight, bios::kAltRight},
    {"Left", Key::Left, 'D', 1, bios::kLeft, bios::kLeft, bios::kCtrlLeft, bios::kAltLeft},
    {"Home", Key::Home, 'H', 1, bios::kHome, bios::kHome, bios::kCtrlHome, bios::kAltHome},
    {"End", Key::End, 'F', 1, bios::kEnd, bios::kEnd, bios::kCtrlEnd, bios::kAltEnd},
    {"PgUp", Key::PgUp, 0, 5, bios::kPgUp, bios::kPgUp, bios::kCtrlPgUp, bios::kAltPgUp},
    {"PgDn", Key::PgDn, 0, 6, bios::kPgDn, bios::kPgDn, bios::kCtrlPgDn, bios::kAltPgDn},
    {"Ins", Key::Ins, 0, 2, bios::kIns, bios::kIns, bios::kCtrlIns, bios::kAltIns},
    {"Del", Key::Del, 0, 3, bios::kDel, bios::kDel, bios::kCtrlDel, bios::kAltDel},
    {"F1", Key::F1, 'P', 1, bios::f(1), bios::shift_f(1), bios::ctrl_f(1), bios::alt_f(1)},
    {"F4", Key::F4, 'S', 1, bios::f(4), bios::shift_f(4), bios::ctrl_f(4), bios::alt_f(4)},
    {"F5", Key::F5, 0, 15, bios::f(5), bios::shift_f(5), bios::ctrl_f(5), bios::alt_f(5)},
    {"F10", Key::F10, 0, 21, bios::f(10), bios::shift_f(10), bios::ctrl_f(10), bios::alt_f(10)},
    {"F11", Key::F11, 0, 23, bios::kF11, bios::kShiftF11, bios::kCtrlF11, bios::kAltF11},
    {"F12", Key::F12, 0, 24, bios::kF12, bios::kShiftF12, bios::kCtrlF12, bios::kAltF12},
    {"Tab", Key::Tab, 0, '\t', bios::kTab, bios::kShiftTab, bios::kCtrlTab, bios::kAltTab},
    {"Enter", Key::Enter, 0, '\r', bios::kEnter, bios::kEnter, bios::kLineFeed, bios::kAltEnter},
    {"Backspace", Key::Backspace, 0, 0x7F, bios::kBackspace, bios::kBackspace, bios::kCtrlBackspace,
     bios::kAltBackspace},
    {"Esc", Key::Esc, 0, 0x1B, bios::kEsc, bios::kEsc, bios::kEsc, bios::kAltEsc},
};

bool is_character_key(Key key) {
  return key == Key::Tab || key == Key::Enter || key == Key::Backspace || key == Key::Esc;
}

// What xterm sends for the key with modifier bits mods.
std::string xterm_bytes(const NamedKey& k, int mods) {
  char buf[32];
  int m = 1 + mods;
  if (k.final != 0) {
    std::snprintf(buf, sizeof buf, "\x1b[1;%d%c", m, k.final);
  } else if (is_character_key(k.key)) {
    std::snprintf(buf, sizeof buf, "\x1b[27;%d;%d~", m, k.n);
  } else {
    std::snprintf(buf, sizeof buf, "\x1b[%d;%d~", k.n, m);
  }
  return buf;
}

std::vector<std::uint16_t> decode(const std::string& bytes) {
  std::vector<std::uint16_t> out;
  EXPECT_EQ(pc::parse_keys(bytes, true, {}, out), bytes.size());
  return out;
}

TEST(KeyTable, EveryNamedKeyIsTheWordTheTerminalDeliversForIt) {
  for (const NamedKey& k : kNamedKeys) {
    const std::pair<int, std::uint16_t> forms[] = {
        {0, k.plain}, {pc::kShift, k.shift}, {pc::kCtrl, k.ctrl}, {pc::kAlt, k.alt}};
    for (auto [mods, named] : forms) {
      SCOPED_TRACE(std::string(k.name) + " with modifiers " + std::to_string(mods));
      EXPECT_EQ(pc::bios_word(k.key, mods), named);
      EXPECT_EQ(decode(xterm_bytes(k, mods)), std::vector<std::uint16_t>{named});
    }
  }
}

TEST(KeyTable, TheNamedKeysThatTerminalsSendAsBytesDecodeToTheirNames) {
  const std::pair<std::string, std::uint16_t> bytes[] = {
      {"\x7f", bios::kBackspace}, {"\b", bios::kBackspace}, {"\t", bios::kTab},
      {"\r", bios::kEnter},       {"\n", bios::kLineFeed},  {"\x1b", bios::kEsc},
      {"\x03", bios::kCtrlC},     {"\x1b[Z", bios::kShiftTab},
  };
  for (const auto& [sent, named] : bytes) {
    EXPECT_EQ(decode(sent), std::vector<std::uint16_t>{named}) << ::testing::PrintToString(sent);
  }
}

// A script types a text byte by byte with for_char; a terminal sends the
// same bytes for the same typing, and the decoder gives the same words. The
// one byte on which they part on purpose is 127: typed, it is the character
// that Ctrl-Backspace gives; sent by a terminal, it is the Backspace key.
TEST(KeyTable, TypedCharactersAreTheWordsTheTerminalDeliversForTheirBytes) {
  for (int ch = 0; ch < 0x7F; ++ch) {
    std::string sent(1, static_cast<char>(ch));
    EXPECT_EQ(decode(sent), std::vector<std::uint16_t>{bios::for_char(static_cast<std::uint8_t>(ch))})
        << "character " << ch;
  }
  EXPECT_EQ(bios::for_char(0x7F), bios::kCtrlBackspace);
  EXPECT_EQ(decode("\x7f"), std::vector<std::uint16_t>{bios::kBackspace});
}

TEST(KeyTable, AltAndACharacterIsTheWordOfAltAndThatKey) {
  for (char ch : std::string("abcxyz0123456789-=")) {
    EXPECT_EQ(decode(std::string("\x1b") + ch), std::vector<std::uint16_t>{bios::alt(ch)}) << ch;
  }
  EXPECT_EQ(bios::alt('1'), 0x7800);
  EXPECT_EQ(bios::alt('a'), 0x1E00);
  EXPECT_EQ(bios::alt('0'), bios::kAlt0);
}

}  // namespace
