#include "platform/vt/keyparse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/keytable.h"
#include "platform/vt/known_keys.h"

namespace {

using Words = std::vector<std::uint16_t>;

struct Case {
  const char* terminal;
  std::string bytes;
  Words words;
};

// Everything decoded, as after the Esc delay.
Words parse_all(std::string_view bytes, const pc::KeyParserSetup& setup = {}) {
  Words out;
  std::size_t used = pc::parse_keys(bytes, true, setup, out);
  EXPECT_EQ(used, bytes.size()) << "bytes left over";
  return out;
}

// The same bytes arriving one at a time, as a slow link delivers them: every
// call decodes what is complete and keeps the rest.
Words parse_bytewise(std::string_view bytes, const pc::KeyParserSetup& setup = {}) {
  Words out;
  std::string pending;
  for (char c : bytes) {
    pending += c;
    pending.erase(0, pc::parse_keys(pending, false, setup, out));
  }
  pending.erase(0, pc::parse_keys(pending, true, setup, out));
  EXPECT_TRUE(pending.empty());
  return out;
}

std::string hex(const Words& w) {
  std::string s;
  char buf[8];
  for (std::uint16_t x : w) {
    std::snprintf(buf, sizeof buf, "%04X ", x);
    s += buf;
  }
  return s;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.terminal << " " << ::testing::PrintToString(c.bytes); }

class KeySequences : public ::testing::TestWithParam<Case> {};

TEST_P(KeySequences, DecodeToThePcWordWholeAndByteByByte) {
  const Case& c = GetParam();
  EXPECT_EQ(hex(parse_all(c.bytes)), hex(c.words)) << c.terminal;
  EXPECT_EQ(hex(parse_bytewise(c.bytes)), hex(c.words)) << c.terminal;
}

const Case kSequences[] = {
    // xterm and tmux (xterm-style modifiers: CSI 1;m X, m - 1 = Shift 1, Alt 2, Ctrl 4)
    {"xterm", "\x1b[A", {bios::kUp}},
    {"xterm", "\x1bOA", {bios::kUp}},
    {"xterm", "\x1bOB", {bios::kDown}},
    {"xterm", "\x1bOC", {bios::kRight}},
    {"xterm", "\x1bOD", {bios::kLeft}},
    {"xterm", "\x1bOH", {bios::kHome}},
    {"xterm", "\x1bOF", {bios::kEnd}},
    {"xterm", "\x1b[H", {bios::kHome}},
    {"xterm", "\x1b[F", {bios::kEnd}},
    {"xterm", "\x1b[2~", {bios::kIns}},
    {"xterm", "\x1b[3~", {bios::kDel}},
    {"xterm", "\x1b[5~", {bios::kPgUp}},
    {"xterm", "\x1b[6~", {bios::kPgDn}},
    {"xterm", "\x1b[1;5D", {bios::kCtrlLeft}},
    {"xterm", "\x1b[1;5C", {bios::kCtrlRight}},
    {"xterm", "\x1b[1;5H", {bios::kCtrlHome}},
    {"xterm", "\x1b[1;5F", {bios::kCtrlEnd}},
    {"xterm", "\x1b[5;5~", {bios::kCtrlPgUp}},
    {"xterm", "\x1b[6;5~", {bios::kCtrlPgDn}},
    {"xterm", "\x1b[3;5~", {0x9300}},
    {"xterm", "\x1b[1;3D", {0x9B00}},            // Alt-Left
    {"xterm", "\x1b[1;7D", {0x9B00}},            // Ctrl-Alt-Left: Alt ranks first
    {"xterm", "\x1b[1;2D", {bios::kLeft}},       // Shift-Left
    {"xterm", "\x1b[1;6C", {bios::kCtrlRight}},  // Ctrl-Shift-Right
    {"xterm", "\x1b[1;9D", {0x9B00}},            // Meta as Alt
    {"xterm", "\x1b[Z", {bios::kShiftTab}},
    {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {bios::f(1), bios::f(2), bios::f(3), bios::f(4)}},
    {"xterm", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {bios::f(5), bios::f(6), bios::f(7), bios::f(8), bios::f(9), bios::f(10)}},
    {"xterm", "\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~",
     {bios::shift_f(1), bios::shift_f(4), bios::shift_f(5), bios::shift_f(10)}},
    {"xterm", "\x1b[1;5P\x1b[21;5~", {bios::ctrl_f(1), bios::ctrl_f(10)}},
    {"xterm", "\x1b[1;3P\x1b[21;3~", {bios::alt_f(1), bios::alt_f(10)}},
    {"xterm", "\x1b[23;2~", {0x8700}},  // Shift-F11 names its modifier
    {"xterm", "\x1b[27;5;13~", {bios::kLineFeed}},  // Ctrl-Enter (modifyOtherKeys)
    {"xterm", "\x1b[13;5u", {bios::kLineFeed}},     // Ctrl-Enter (CSI u)
    {"xterm", "\x1b[9;2u", {bios::kShiftTab}},
    {"xterm", "\x1b[5D", {bios::kCtrlLeft}},  // older xterm: the modifier alone
    {"xterm", "\x1bOM", {bios::kEnter}},      // keypad Enter
    {"xterm", "\x1bOp\x1bOy\x1bOk", {bios::for_char('0'), bios::for_char('9'), bios::for_char('+')}},
    // tmux-256color and screen: Home and End as VT220 Find and Select
    {"tmux", "\x1b[1~", {bios::kHome}},
    {"tmux", "\x1b[4~", {bios::kEnd}},
    {"tmux", "\x1b[1;5H\x1b[1;5F", {bios::kCtrlHome, bios::kCtrlEnd}},
    {"screen", "\x1bOD\x1b[1;5D", {bios::kLeft, bios::kCtrlLeft}},
    // rxvt-unicode
    {"rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {bios::f(1), bios::f(2), bios::f(3), bios::f(4), bios::f(5)}},
    {"rxvt", "\x1b[23~\x1b[24~\x1b[25~\x1b[26~\x1b[28~",
     {bios::shift_f(1), bios::shift_f(2), bios::shift_f(3), bios::shift_f(4), bios::shift_f(5)}},
    {"rxvt", "\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
     {bios::shift_f(6), bios::shift_f(7), bios::shift_f(8), bios::shift_f(9), bios::shift_f(10)}},
    {"rxvt", "\x1b[11^\x1b[21^", {bios::ctrl_f(1), bios::ctrl_f(10)}},
    {"rxvt", "\x1bOd\x1bOc\x1bOa\x1bOb", {bios::kCtrlLeft, bios::kCtrlRight, bios::kCtrlUp, bios::kCtrlDown}},
    {"rxvt", "\x1b[d\x1b[c", {bios::kLeft, bios::kRight}},  // Shift-arrows
    {"rxvt", "\x1b[7~\x1b[8~", {bios::kHome, bios::kEnd}},
    {"rxvt", "\x1b[7^\x1b[8^", {bios::kCtrlHome, bios::kCtrlEnd}},
    {"rxvt", "\x1b[5^\x1b[6^", {bios::kCtrlPgUp, bios::kCtrlPgDn}},
    {"rxvt", "\x1b[2$\x1b[3^", {bios::kIns, bios::kCtrlDel}},
    {"rxvt", "\x1b\x1b[D", {0x9B00}},  // Alt-Left: ESC before the sequence
    {"rxvt", "\x1b\x1bOP", {bios::alt_f(1)}},
    // Linux console
    {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {bios::f(1), bios::f(2), bios::f(3), bios::f(4), bios::f(5)}},
    {"linux", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~", {bios::kHome, bios::kEnd, bios::kIns, bios::kDel}},
    // VT220
    {"vt220", "\x1bOP\x1b[17~\x1b[21~", {bios::f(1), bios::f(6), bios::f(10)}},
    {"vt220", "\x1b[5~\x1b[6~", {bios::kPgUp, bios::kPgDn}},
    // Characters and control keys
    {"keys", "aZ5 ", {bios::for_char('a'), bios::for_char('Z'), bios::for_char('5'), bios::for_char(' ')}},
    {"keys", "\r", {bios::kEnter}},
    {"keys", "\n", {bios::kLineFeed}},
    {"keys", "\x7f", {bios::kBackspace}},
    {"keys", "\b", {bios::kBackspace}},
    {"keys", "\t", {bios::kTab}},
    {"keys", "\x03", {bios::kCtrlC}},
    {"keys", std::string(1, '\0'), {0x0300}},  // Ctrl-@
    {"keys", "\x01\x1a", {0x1E01, 0x2C1A}},
    // Alt and a key: ESC before it within the delay
    {"alt", "\x1bx\x1bX", {0x2D00, 0x2D00}},
    {"alt", "\x1b" "1\x1b" "0\x1b-", {0x7800, 0x8100, 0x8200}},
    {"alt", "\x1b\r\x1b\x7f\x1b\t", {0x1C00, 0x0E00, 0xA500}},
    {"alt", "\x1b[", {0x1A00}},  // ESC [ and nothing more: Alt-[
    {"alt", "\x1bO", {0x1800}},  // ESC O and nothing more: Alt-O
    {"esc", "\x1b", {bios::kEsc}},
    {"esc", "\x1b\x1b", {bios::kEsc, bios::kEsc}},
    {"esc", "\x1b\x01", {bios::kEsc, 0x1E01}},
    // UTF-8 to code page 437
    {"utf8", "\xc3\xa9", {0x0082}},                      // e acute
    {"utf8", "\xc3\x9f\xc2\xb5", {0x00E1, 0x00E6}},      // sharp s, micro sign
    {"utf8", "\xe2\x88\x99\xc2\xb7", {0x00F9, 0x00FA}},  // bullet operator, middle dot
    {"utf8", "\xc2\xa0", {0x00FF}},                      // no-break space
    {"utf8", "\xe2\x96\x88\xe2\x95\x94", {0x00DB, 0x00C9}},
    {"utf8", "\xe2\x98\xba", {0x0001}},                  // smiling face, byte 1
    {"utf8", "\xe2\x82\xac", {}},                        // euro sign: not in code page 437
    {"utf8", "\xf0\x9f\x98\x80", {}},                    // emoji: none
    {"utf8", "\xc3x", {bios::for_char('x')}},            // broken: the lead byte is dropped
    {"utf8", "\xc0\xaf", {}},                            // overlong
    {"utf8", "\xed\xa0\x80", {}},                        // surrogate
    {"utf8", "\x80\xbf", {}},                            // stray continuation bytes
    // Sequences that are no key are dropped whole, the keys around them kept
    {"noise", "a\x1b[?1;2cb", {bios::for_char('a'), bios::for_char('b')}},
    {"noise", "\x1b[200~x\x1b[201~", {bios::for_char('x')}},
    {"noise", "\x1b[99~\x1bOz\x1b[1 q", {}},
    {"noise", "\x1b[1;5\rA", {bios::kEnter, bios::for_char('A')}},
    // X10 mouse reports: ESC [ M and three bytes of any value
    {"mouse", "\x1b[M !!", {}},
    {"mouse", "a\x1b[M#5+b", {bios::for_char('a'), bios::for_char('b')}},
    {"mouse", "\x1b[M`\x7f\x1b\x1b[A", {bios::kUp}},  // wheel up at 95,27, then a key
    // Terminals' strings (replies, reports) up to BEL or ST (ESC \)
    {"osc", "\x1b]11;rgb:0000/0000/0000\x1b\\", {}},
    {"osc", "x\x1b]0;title\ay", {bios::for_char('x'), bios::for_char('y')}},
    {"osc", "\x1b]52;c;aGVsbG8=\a\r", {bios::kEnter}},
    {"dcs", "\x1bP1+r636f6c73=323536\x1b\\", {}},
    {"dcs", "\x1bP>|xterm(388)\x1b\\z", {bios::for_char('z')}},
    {"apc", "\x1b_Gi=31;OK\x1b\\", {}},
    {"pm", "\x1b^private\x1b\\", {}},
    {"sos", "\x1bXstring\x1b\\", {}},
    {"strings", "\x1b]0;cut off\x1b[A", {bios::kUp}},  // another sequence breaks it off
    // No terminator within the delay: the Alt key and what followed, as typed
    {"strings", "\x1b]1", {0x1B00, bios::for_char('1')}},
    {"strings", "\x1bPa", {0x1900, bios::for_char('a')}},
    {"mixed", "ab\x1b[Ac\x1b[3~", {bios::for_char('a'), bios::for_char('b'), bios::kUp,
                                   bios::for_char('c'), bios::kDel}},
};

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.terminal) + "_" + std::to_string(info.index);
                         });

TEST(KeyParser, KeepsAnUnfinishedSequenceUntilTheEscDelayHasPassed) {
  const char* unfinished[] = {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b\x1b", "\x1b\x1b[", "\xc3",
                              "\xe2\x88"};
  for (const char* s : unfinished) {
    Words out;
    EXPECT_EQ(pc::parse_keys(s, false, {}, out), 0u) << hex(out);
    EXPECT_TRUE(out.empty());
  }
  Words out;
  EXPECT_EQ(pc::parse_keys("ab\x1b[1", false, {}, out), 2u);
  EXPECT_EQ(hex(out), hex({bios::for_char('a'), bios::for_char('b')}));
  // After the delay: the Esc key, Alt and what followed, or nothing for broken UTF-8.
  EXPECT_EQ(hex(parse_all("\x1b[1;5")), hex({0x1A00, bios::for_char('1'), bios::for_char(';'),
                                             bios::for_char('5')}));
  EXPECT_EQ(hex(parse_all("\xe2\x88")), "");
}

TEST(KeyParser, TerminfoSequencesComeFirst) {
  // A VT100's keypad Home in application mode, which the CSI and SS3 rules read as the digit 1.
  pc::KeyParserSetup vt100;
  vt100.known = {{"\x1bOq", pc::Key::Home, 0}, {"\x1b[[Z", pc::Key::F10, 0}};
  EXPECT_EQ(hex(parse_all("\x1bOq", vt100)), hex({bios::kHome}));
  EXPECT_EQ(hex(parse_bytewise("\x1bOq\x1b[[Z", vt100)), hex({bios::kHome, bios::f(10)}));
  EXPECT_EQ(hex(parse_all("\x1b\x1bOq", vt100)), hex({bios::kAltHome}));
  EXPECT_EQ(hex(parse_all("\x1bOq")), hex({bios::for_char('1')}));
}

// Key strings of terminfo entries, as ncurses' database gives them.
using Entry = std::map<std::string, std::string>;

const Entry kXterm = {{"kbs", "\x7f"}, {"kdch1", "\x1b[3~"}, {"kf1", "\x1bOP"},
                      {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}};
const Entry kCons25 = {{"kbs", "\b"},      {"kdch1", "\x7f"},   {"kf1", "\x1b[M"},
                       {"kf11", "\x1b[W"}, {"kf12", "\x1b[X"}, {"kcuu1", "\x1b[A"}};
const Entry kSun = {{"kbs", "\b"}, {"kdch1", "\x7f"}, {"kf1", "\x1b[224z"},
                    {"kf11", "\x1b[234z"}, {"kf12", "\x1b[235z"}, {"khome", "\x1b[214z"}};
// Backspace and Delete both sending DEL: DEL stays Backspace.
const Entry kBothDel = {{"kbs", "\x7f"}, {"kdch1", "\x7f"}};

pc::KeyParserSetup setup_for(const Entry& entry) {
  pc::Caps caps;
  caps.keys.insert(entry.begin(), entry.end());
  pc::KeyParserSetup setup;
  setup.known = pc::known_keys(caps);
  return setup;
}

struct EntryCase {
  const char* name;
  const Entry* entry;
  std::string bytes;
  Words words;
};

// F11 and F12 are the PC's own keys on every entry, and the entry's string
// wins where the built-in decoding reads the bytes otherwise (xterm's F11 is
// rxvt's Shift-F1; cons25's F1 looks like a mouse report).
const EntryCase kEntryCases[] = {
    {"xterm", &kXterm, "\x1b[23~\x1b[24~", {bios::f(11), bios::f(12)}},
    {"xterm", &kXterm, "\x1b[3~\x7f\b", {bios::kDel, bios::kBackspace, bios::kBackspace}},
    {"xterm", &kXterm, "\x1b[23;2~\x1b[24;5~", {bios::shift_f(11), bios::ctrl_f(12)}},
    {"cons25", &kCons25, "\x1b[W\x1b[X", {bios::f(11), bios::f(12)}},
    {"cons25", &kCons25, "\x7f\b", {bios::kDel, bios::kBackspace}},
    {"cons25", &kCons25, "\x1b\x7f", {bios::kAltDel}},
    {"cons25", &kCons25, "\x1b[M\x1b[A", {bios::f(1), bios::kUp}},
    {"sun", &kSun, "\x1b[234z\x1b[235z", {bios::f(11), bios::f(12)}},
    {"sun", &kSun, "\x7f\b\x1b[214z", {bios::kDel, bios::kBackspace, bios::kHome}},
    {"both_del", &kBothDel, "\x7f", {bios::kBackspace}},
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name << " " << ::testing::PrintToString(c.bytes); }

class EntryKeys : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryKeys, TheEntrysOwnStringsAreItsKeys) {
  const EntryCase& c = GetParam();
  pc::KeyParserSetup setup = setup_for(*c.entry);
  EXPECT_EQ(hex(parse_all(c.bytes, setup)), hex(c.words));
  EXPECT_EQ(hex(parse_bytewise(c.bytes, setup)), hex(c.words));
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryKeys, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST(KeyParser, LatinOneWhenTheLocaleIsNotUtf8) {
  pc::KeyParserSetup latin1;
  latin1.charset = pc::Charset::latin1();
  EXPECT_EQ(hex(parse_all("\xe9\xdf\xa0", latin1)), hex({0x0082, 0x00E1, 0x00FF}));
  EXPECT_EQ(hex(parse_all("\x80\x9b\xa4", latin1)), "");  // C1 controls, currency sign
}

TEST(KeyParser, APastedBurstLosesNothing) {
  std::string burst;
  Words expected;
  for (int i = 0; i < 5000; ++i) {
    char c = static_cast<char>('!' + i % 90);
    burst += c;
    expected.push_back(bios::for_char(static_cast<std::uint8_t>(c)));
    if (i % 97 == 0) {
      burst += "\x1b[1;5D";
      expected.push_back(bios::kCtrlLeft);
    }
  }
  // In reads of odd sizes, split inside sequences.
  Words out;
  std::string pending;
  for (std::size_t pos = 0; pos < burst.size(); pos += 61) {
    pending += burst.substr(pos, 61);
    pending.erase(0, pc::parse_keys(pending, false, {}, out));
  }
  pending.erase(0, pc::parse_keys(pending, true, {}, out));
  EXPECT_EQ(out.size(), expected.size());
  EXPECT_TRUE(out == expected);
}

TEST(KeyParser, ALongSequenceIsCutAtTheSamePlaceHoweverItArrives) {
  // Parameter bytes bring the sequence to the bound; what follows it must
  // not decide the cut in one reading and not in another.
  for (const char* tail : {"$", "~", "x", "$x", "\x1b[A"}) {
    std::string s = "\x1b[" + std::string(pc::kMaxPendingBytes - 2, '1') + tail;
    EXPECT_EQ(hex(parse_bytewise(s)), hex(parse_all(s))) << tail;
  }
}

// What terminals send that is no key, however long: dropped whole up to its
// final byte, with nothing of its tail typed and the keys around it kept.
TEST(KeyParser, ALongSequenceIsDroppedWhole) {
  std::string sgr = "\x1b[";  // colours by number, 108 bytes in all
  while (sgr.size() < 107) sgr += "38;2;255;255;255;";
  sgr.resize(107);
  sgr += 'm';
  ASSERT_EQ(sgr.size(), 108u);
  const std::string sequences[] = {
      "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",  // xterm's reply to DA1, 35 bytes
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15t",  // 15 parameters
      sgr,
      "\x1b[" + std::string(pc::kMaxPendingBytes - 3, '1') + "x",  // as long as is held
      "\x1bO" + std::string(200, '1') + "z",  // SS3 that names no key
  };
  for (const std::string& s : sequences) {
    std::string typed = "a" + s + "b";
    Words keys = {bios::for_char('a'), bios::for_char('b')};
    EXPECT_EQ(hex(parse_all(typed)), hex(keys)) << s.size() << " bytes";
    EXPECT_EQ(hex(parse_bytewise(typed)), hex(keys)) << s.size() << " bytes";
  }
}

// The most bytes left for the next call while `flood` arrives in reads of
// a terminal's size.
std::size_t most_held(const std::string& flood) {
  Words out;
  std::string pending;
  std::size_t most = 0;
  for (std::size_t pos = 0; pos < flood.size(); pos += 4096) {
    pending += flood.substr(pos, 4096);
    pending.erase(0, pc::parse_keys(pending, false, {}, out));
    most = std::max(most, pending.size());
  }
  return most;
}

TEST(KeyParser, AnEndlessSequenceIsNotHeldForever) {
  EXPECT_LT(most_held("\x1b[" + std::string(100000, '1')), pc::kMaxPendingBytes);  // parameters without end
  EXPECT_LT(most_held("\x1bO" + std::string(100000, '1')), pc::kMaxPendingBytes);
}

TEST(KeyParser, AStringWithoutItsTerminatorIsNotHeldForever) {
  EXPECT_LT(most_held("\x1b]52;c;" + std::string(100000, 'A')), pc::kMaxPendingBytes);
}

}  // namespace
