// What the reader of the entry gives of real terminfo entries: the strings
// the program sends, their delays handled, and the keys' strings as the
// entry has them (the strings as infocmp shows them).
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

// Last: curses defines many short names as macros.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

struct EntryCase {
  const char* term;
  std::string keypad_on, keypad_off, enter_screen, leave_screen, normal, ring, reset;
  std::string up_key, f1_key;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.term; }

class TerminfoEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TerminfoEntry, GivesWhatTheProgramSendsReadyToSend) {
  const EntryCase& c = GetParam();
  int err = 0;
  ASSERT_EQ(setupterm(c.term, STDERR_FILENO, &err), OK) << c.term;
  pc::Caps caps = pc::terminfo_caps(pc::Charset());
  EXPECT_EQ(caps.keypad_on, c.keypad_on);
  EXPECT_EQ(caps.keypad_off, c.keypad_off);
  EXPECT_EQ(caps.enter_screen, c.enter_screen);
  EXPECT_EQ(caps.leave_screen, c.leave_screen);
  EXPECT_EQ(caps.normal, c.normal);
  EXPECT_EQ(caps.ring, c.ring);
  EXPECT_EQ(pc::reset_bytes(caps), c.reset);
  EXPECT_EQ(caps.keys["kcuu1"], c.up_key);
  EXPECT_EQ(caps.keys["kf1"], c.f1_key);
  EXPECT_TRUE(pc::terminfo_has("cup"));
  EXPECT_FALSE(pc::terminfo_has("no-such-capability"));
  del_curterm(cur_term);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminfoEntry,
    ::testing::Values(
        // sgr0 is "\E[m^O$<2>": the delay is advisory and the terminal has xon.
        EntryCase{"vt100", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", "", "", "\x1b[m\x0f", "\x07",
                  "\x1b[?1l\x1b>\x1b[m\x0f", "\x1bOA", "\x1bOP"},
        EntryCase{"xterm-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", "\x1b[?1049h\x1b[22;0;0t",
                  "\x1b[?1049l\x1b[23;0;0t", "\x1b(B\x1b[m", "\x07",
                  "\x1b[?1l\x1b>\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t", "\x1bOA", "\x1bOP"},
        // No keypad or alternate screen strings at all.
        EntryCase{"linux", "", "", "", "", "\x1b[m\x0f", "\x07", "\x1b[m\x0f\x1b[?25h\x1b[?0c", "\x1b[A",
                  "\x1b[[A"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) {
      std::string name = info.param.term;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
