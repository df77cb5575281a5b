// The keys as the terminal host decodes them in tmux under each TERM: keyecho
// logs the BIOS word of every key it takes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "tests/e2e/tmux_terminal.h"

namespace {

using e2e::TmuxTerminal;

const std::string kKeyecho = KEYECHO_PATH;

// A key as tmux names it, and the BIOS word a PC gives for it.
struct KeyCase {
  const char* tmux_name;
  const char* word;
};

const KeyCase kKeys[] = {
    {"C-Left", "7300"},  {"C-Right", "7400"},  {"C-Home", "7700"}, {"C-End", "7500"},
    {"BTab", "0F00"},    {"F1", "3B00"},       {"F2", "3C00"},     {"F3", "3D00"},
    {"F4", "3E00"},      {"F5", "3F00"},       {"F6", "4000"},     {"F7", "4100"},
    {"F8", "4200"},      {"F9", "4300"},       {"F10", "4400"},    {"IC", "5200"},
    {"DC", "5300"},      {"Home", "4700"},     {"End", "4F00"},    {"PPage", "4900"},
    {"NPage", "5100"},   {"Up", "4800"},       {"Down", "5000"},   {"Left", "4B00"},
    {"Right", "4D00"},   {"Enter", "1C0D"},    {"BSpace", "0E08"}, {"C-h", "0E08"},
    {"Tab", "0F09"},     {"Escape", "011B"},   {"C-j", "1C0A"},
    {"C-Space", "0300"}, {"M-x", "2D00"},      {"M-1", "7800"},    {"S-F1", "5400"},
    {"S-F10", "5D00"},   {"C-F1", "5E00"},     {"M-F1", "6800"},   {"C-PPage", "8400"},
    {"C-NPage", "7600"}, {"a", "1E61"},        {"Z", "2C5A"},     {"F11", "8500"},
    {"F12", "8600"},
};

std::vector<std::string> logged(TmuxTerminal& t) {
  std::vector<std::string> words;
  std::istringstream in(t.read_file("keys.log").value_or(""));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Waits until keyecho shows that it has taken `count` keys.
bool wait_keys(TmuxTerminal& t, std::size_t count) {
  return t.wait_for_text("keys: " + std::to_string(count) + ";");
}

// keyecho in a pane whose TERM is `term`, ready for keys; null when it does not start.
std::unique_ptr<TmuxTerminal> keyecho_under(const char* term) {
  e2e::TerminalSetup setup;
  setup.term = term;
  auto t = std::make_unique<TmuxTerminal>(std::vector<std::string>{kKeyecho}, setup);
  if (!wait_keys(*t, 0)) {
    ADD_FAILURE() << "keyecho did not start under " << term << "\n" << t->last_screen();
    return nullptr;
  }
  return t;
}

// A TERM value as a test name.
std::string term_name(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

class KeysUnder : public ::testing::TestWithParam<const char*> {};

TEST_P(KeysUnder, EveryKeyOfTheKeyTableGivesThePcWord) {
  std::unique_ptr<TmuxTerminal> term = keyecho_under(GetParam());
  ASSERT_TRUE(term);
  TmuxTerminal& t = *term;
  std::vector<std::string> expected;
  for (const KeyCase& k : kKeys) {
    // One at a time, so that a lone Esc is a key of its own.
    t.keys({k.tmux_name});
    expected.push_back(k.word);
    ASSERT_TRUE(wait_keys(t, expected.size())) << k.tmux_name << "\n" << t.last_screen();
  }
  std::vector<std::string> words = logged(t);
  ASSERT_EQ(words.size(), expected.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    EXPECT_EQ(words[i], expected[i]) << kKeys[i].tmux_name << " under " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysUnder, ::testing::Values("tmux-256color", "screen", "xterm-256color"),
                         term_name);

// What other terminals send, as raw bytes into a pane whose TERM names that
// terminal, so that its terminfo entry is the one the host reads.
struct RawCase {
  const char* term;
  const char* hex;  // the bytes, as send-keys -H takes them
  const char* word;
};

const RawCase kRaw[] = {
    {"rxvt-unicode-256color", "1b 5b 37 5e", "7700"},     // Ctrl-Home
    {"rxvt-unicode-256color", "1b 5b 38 5e", "7500"},     // Ctrl-End
    {"rxvt-unicode-256color", "1b 4f 64", "7300"},        // Ctrl-Left
    {"rxvt-unicode-256color", "1b 4f 63", "7400"},        // Ctrl-Right
    {"rxvt-unicode-256color", "1b 5b 31 31 7e", "3B00"},  // F1
    {"rxvt-unicode-256color", "1b 5b 32 33 7e", "8500"},  // F11 as the entry has it (Shift-F1 sends the same)
    {"rxvt-unicode-256color", "1b 5b 32 35 7e", "5600"},  // Shift-F3
    {"rxvt-unicode-256color", "1b 1b 5b 44", "9B00"},     // Alt-Left
    {"rxvt-unicode-256color", "1b 5b 37 7e", "4700"},     // Home
    {"linux", "1b 5b 5b 41", "3B00"},                     // F1
    {"linux", "1b 5b 5b 45", "3F00"},                     // F5
    {"linux", "1b 5b 31 7e", "4700"},                     // Home
    {"linux", "1b 5b 34 7e", "4F00"},                     // End
    {"linux", "1b 5b 32 35 7e", "5600"},                  // Shift-F3
    {"vt220", "1b 4f 50", "3B00"},                        // PF1 as F1
    {"vt220", "1b 5b 31 37 7e", "4000"},                  // F6
    {"vt220", "1b 5b 31 7e", "4700"},                     // Find as Home
    {"vt220", "1b 5b 34 7e", "4F00"},                     // Select as End
    {"vt220", "1b 5b 36 7e", "5100"},                     // Next as PgDn
    // F11, F12 and Delete as each entry names them, Backspace beside them.
    {"xterm-256color", "1b 5b 32 33 7e", "8500"},         // F11
    {"xterm-256color", "1b 5b 32 34 7e", "8600"},         // F12
    {"xterm-256color", "1b 5b 33 7e", "5300"},            // Delete
    {"xterm-256color", "7f", "0E08"},                     // Backspace
    {"cons25", "1b 5b 57", "8500"},                       // F11
    {"cons25", "1b 5b 58", "8600"},                       // F12
    {"cons25", "7f", "5300"},                             // Delete
    {"cons25", "08", "0E08"},                             // Backspace
    {"sun", "1b 5b 32 33 34 7a", "8500"},                 // F11
    {"sun", "1b 5b 32 33 35 7a", "8600"},                 // F12
    {"sun", "7f", "5300"},                                // Delete
    {"sun", "08", "0E08"},                                // Backspace
};

class RawKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(RawKeys, WhatTheTerminalSendsGivesThePcWord) {
  std::unique_ptr<TmuxTerminal> term = keyecho_under(GetParam());
  ASSERT_TRUE(term);
  TmuxTerminal& t = *term;
  std::vector<std::string> expected;
  for (const RawCase& k : kRaw) {
    if (std::string(k.term) != GetParam()) continue;
    std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
    std::istringstream bytes(k.hex);
    for (std::string b; bytes >> b;) args.push_back(b);
    t.tmux(args);
    expected.push_back(k.word);
    // The log, not the screen: tmux is no Sun console, and takes the sun
    // entry's clear (^L) for a line feed.
    ASSERT_TRUE(t.wait_for([&](const std::string&) { return logged(t).size() >= expected.size(); }))
        << k.hex << "\n" << t.last_screen();
  }
  EXPECT_EQ(logged(t), expected);
}

INSTANTIATE_TEST_SUITE_P(Terms, RawKeys,
                         ::testing::Values("rxvt-unicode-256color", "linux", "vt220", "xterm-256color", "cons25",
                                           "sun"),
                         term_name);

// Ctrl-C is the terminal's interrupt character and ends the program; the
// PC's Ctrl-C key comes only where the terminal does not take it so.
TEST(Keys, CtrlCIsThePcKeyOnlyWhereTheTerminalDoesNotTakeItAsItsInterrupt) {
  {
    TmuxTerminal t({"/bin/sh", "-c", "stty intr undef && exec " + kKeyecho});
    ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
    t.keys({"C-c"});
    ASSERT_TRUE(wait_keys(t, 1)) << t.last_screen();
    EXPECT_EQ(logged(t), (std::vector<std::string>{"2E03"}));
  }
  {
    TmuxTerminal t({kKeyecho});
    ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
    t.keys({"C-c"});
    EXPECT_EQ(t.wait_exit(), 130);
    EXPECT_TRUE(logged(t).empty());
  }
}

TEST(Keys, Utf8TypedBecomesCodePage437AndWhatItLacksGivesNoKey) {
  TmuxTerminal t({kKeyecho});
  ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
  t.text("\xc3\xa9\xe2\x82\xac\xc3\x9f\xc2\xb5");  // e acute, euro sign, sharp s, micro sign
  ASSERT_TRUE(wait_keys(t, 3)) << t.last_screen();
  EXPECT_EQ(logged(t), (std::vector<std::string>{"0082", "00E1", "00E6"}));
}

TEST(Keys, EscAloneIsEscAndEscWithinTheDelayIsAlt) {
  // The default delay: an Esc that stands alone for longer is the Esc key.
  {
    TmuxTerminal t({kKeyecho});
    ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
    t.keys({"Escape"});
    ASSERT_TRUE(wait_keys(t, 1)) << t.last_screen();
    t.keys({"x"});
    ASSERT_TRUE(wait_keys(t, 2)) << t.last_screen();
    EXPECT_EQ(logged(t), (std::vector<std::string>{"011B", "2D78"}));
  }
  // ESCDELAY makes the delay long enough for two separate tmux commands.
  {
    e2e::TerminalSetup setup;
    setup.env = {"ESCDELAY=3000"};
    TmuxTerminal t({kKeyecho}, setup);
    ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
    t.keys({"Escape"});
    t.keys({"x"});
    ASSERT_TRUE(wait_keys(t, 1)) << t.last_screen();
    EXPECT_EQ(logged(t), (std::vector<std::string>{"2D00"}));
  }
}

// A screen of answers pasted at once: the second entry screen's eight, each
// at its longest (appgen(1)'s FIELDS) and ended with Enter.
TEST(Keys, APastedBurstArrivesWholeKeyByKey) {
  TmuxTerminal t({kKeyecho});
  ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
  std::string burst;
  for (int width : {14, 14, 14, 15, 10, 19, 19, 55}) {
    for (int i = 0; i < width; ++i) burst += static_cast<char>('a' + burst.size() % 26);
    burst += '\r';
  }
  t.tmux({"set-buffer", "--", burst});
  t.tmux({"paste-buffer", "-t", "e2e"});
  ASSERT_TRUE(wait_keys(t, burst.size())) << t.last_screen();
  std::vector<std::string> words = logged(t);
  ASSERT_EQ(words.size(), burst.size());
  for (std::size_t i = 0; i < burst.size(); ++i) {
    char low[3];
    std::snprintf(low, sizeof low, "%02X", static_cast<unsigned char>(burst[i]));
    ASSERT_EQ(words[i].substr(2), low) << "key " << i;
  }
}

// A paste far longer than the keys the program can be ahead of: what does
// not fit is dropped, what comes through comes in order, and the program
// goes on taking keys.
TEST(Keys, AFloodOfKeysIsDroppedPastTheBoundInOrder) {
  TmuxTerminal t({kKeyecho});
  ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
  std::string burst;
  for (int i = 0; i < 20000; ++i) burst += static_cast<char>('a' + i % 26);
  t.tmux({"set-buffer", "--", burst});
  t.tmux({"paste-buffer", "-t", "e2e"});
  t.text("!");  // after the flood
  ASSERT_TRUE(t.wait_for([&](const std::string&) {
    std::vector<std::string> w = logged(t);
    return !w.empty() && w.back().substr(2) == "21";
  })) << t.last_screen();
  std::vector<std::string> words = logged(t);
  EXPECT_LT(words.size(), burst.size());
  // Each key that came through is the next of the burst that could follow it.
  auto low_byte = [](char c) {
    char low[3];
    std::snprintf(low, sizeof low, "%02X", static_cast<unsigned char>(c));
    return std::string(low);
  };
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    while (at < burst.size() && words[i].substr(2) != low_byte(burst[at])) ++at;
    ASSERT_LT(at, burst.size()) << "key " << i << " is not of the burst, in order";
    ++at;
  }
}

TEST(Keys, GlyphsShowAsCodePage437OrAsPlainStandInsOutsideUtf8) {
  {
    TmuxTerminal t({kKeyecho});
    ASSERT_TRUE(t.wait_for_text("glyphs: \u2502\u2500\u2588\u00e9\u00df\u263a\u2190\u00b7\u2219 end"))
        << t.last_screen();
  }
  {
    e2e::TerminalSetup setup;
    setup.env = {"LC_ALL=C"};
    TmuxTerminal t({kKeyecho}, setup);
    ASSERT_TRUE(t.wait_for_text("glyphs: |-#eBo<.. end")) << t.last_screen();
  }
}

TEST(Keys, BiosColoursShowAsTheirAnsiColoursAndAttribute07AsTheDefault) {
  TmuxTerminal t({kKeyecho});
  ASSERT_TRUE(t.wait_for_text("colours: RBW end")) << t.last_screen();
  std::string row = t.tmux({"capture-pane", "-e", "-p", "-t", "e2e", "-S", "3", "-E", "3"}).out;
  // Red and blue trade places between the two numberings; bright is the
  // bright half of the 16 colours; 07h leaves the terminal's own colours.
  EXPECT_NE(row.find("\x1b[93m\x1b[41mR"), std::string::npos) << row;
  EXPECT_NE(row.find("\x1b[97m\x1b[44mB"), std::string::npos) << row;
  EXPECT_NE(row.find("\x1b[30m\x1b[47mW"), std::string::npos) << row;
  EXPECT_NE(row.find("\x1b[39m\x1b[49m end"), std::string::npos) << row;
}

// A terminal of 8 colours, whose 64 colour pairs every combination of
// foreground and background takes: the cells keep their colours through a
// repaint, no pair taken back from a cell on the screen.
TEST(Keys, InAnEightColourTerminalEveryColourStaysThroughARepaint) {
  e2e::TerminalSetup setup;
  setup.term = "xterm";
  TmuxTerminal t({kKeyecho}, setup);
  ASSERT_TRUE(wait_keys(t, 0)) << t.last_screen();
  auto colour_rows = [&] { return t.tmux({"capture-pane", "-e", "-p", "-t", "e2e", "-S", "3", "-E", "6"}).out; };
  std::string before = colour_rows();
  ASSERT_NE(before.find("\x1b[44m"), std::string::npos) << before;  // in colour
  t.resize(81, 25);
  t.keys({"a"});
  ASSERT_TRUE(wait_keys(t, 1)) << t.last_screen();
  t.resize(80, 25);
  t.keys({"b"});
  ASSERT_TRUE(wait_keys(t, 2)) << t.last_screen();
  EXPECT_EQ(colour_rows(), before);
}

}  // namespace
