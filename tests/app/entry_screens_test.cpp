// The board particulars screens: labels, the place of every field, what the
// fields take, and the record that a second pass leaves behind.
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/app_test.h"
#include "tests/support/cases.h"

namespace {

using namespace std::string_literals;

struct Field {
  const char* label;  // as printed, ": " included
  int row;            // console row; the answer starts at the screen's column
  int maxlen;
  char* (*place)();   // the field of info
};

#define FIELD(label, row, maxlen, member) Field{label, row, maxlen, [] { return info.member; }}

// screen2: labels end with ": " in columns 14 and 15, answers from column 16.
const Field kScreen2[] = {
    FIELD("     BBS Name: ", 7, 30, BBSName), FIELD("   Sysop Name: ", 8, 30, Sysop),
    FIELD("Co-Sysop Name: ", 9, 30, CoSysop), FIELD("  BBS Address: ", 10, 30, Address),
    FIELD("         City: ", 11, 25, City),   FIELD("        State: ", 12, 2, State),
    FIELD("      Zipcode: ", 13, 10, Zip),
};

// screen3: labels end with ": " in columns 21 and 22, answers from column 23.
const Field kScreen3[] = {
    FIELD("  Voice Phone Number: ", 7, 14, PhoneNum), FIELD("          Fax Number: ", 8, 14, FaxNum),
    FIELD("  Primary BBS Number: ", 9, 14, BBSNum),   FIELD("         Modem Speed: ", 10, 15, ModemSpeed),
    FIELD("           BBS Hours: ", 11, 10, Hours),   FIELD("        BBS Software: ", 12, 19, BBSSoft),
    FIELD("         Mail Tosser: ", 13, 19, MailSoft), FIELD("Other NET's you ECHO: ", 14, 55, NetsEcho),
};

#undef FIELD

struct Screen {
  const char* name;
  void (*run)();
  const Field* fields;
  std::size_t count;
  int col;          // where the answers start
  int wait_row;     // the row of "press any key..."
};

const Screen kScreens[] = {
    {"screen2", screen2, kScreen2, std::size(kScreen2), 16, 16},
    {"screen3", screen3, kScreen3, std::size(kScreen3), 23, 17},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class EntryScreen : public AppTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // Records the cursor at every look at the keyboard: where a field waits.
  void watch_cursor() {
    keyboard_ = pc::set_service(0x16, [this](pc::Regs& r) {
      if (pc::hi(r.ax) == 0x01) waits.emplace_back(cursor_row() + 1, cursor_col() + 1);
      keyboard_(r);
    });
  }
  std::vector<std::pair<int, int>> waits;  // console row, column

 private:
  pc::Service keyboard_;  // the PC's own keyboard service
};

TEST_P(EntryScreen, ShowsTheLabelsAndAsksEachFieldBehindItsLabel) {
  const Screen& s = GetParam();
  for (std::size_t i = 0; i < s.count; ++i) host.type("\r");
  host.type("k");
  watch_cursor();
  s.run();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(at(35, 1, 9), "QuillMesh");
  EXPECT_EQ(at(13, 5, 54), "**Please do not use comma's in any of your entries!!**");
  ASSERT_EQ(waits.size(), s.count);
  for (std::size_t i = 0; i < s.count; ++i) {
    const Field& f = s.fields[i];
    EXPECT_EQ(at(1, f.row, std::strlen(f.label)), f.label);
    EXPECT_EQ(waits[i], std::make_pair(f.row, s.col)) << f.label;
  }
  EXPECT_EQ(pc::row_text(5), std::string(80, ' '));
  EXPECT_EQ(at(1, s.wait_row, 17), "press any key... ");
  EXPECT_TRUE(host.tones.empty());
}

TEST_P(EntryScreen, FullFieldsRefuseOneMoreWithTheShortToneAndKeepToTheirRow) {
  const Screen& s = GetParam();
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < s.count; ++i) {
    std::string answer;
    for (int n = 0; n < s.fields[i].maxlen; ++n) answer += static_cast<char>('A' + (i + n) % 26);
    answers.push_back(answer);
    host.type(answer + "#\r");  // "#" finds the field full
  }
  host.type("k");
  s.run();
  ASSERT_EQ(host.tones.size(), s.count);
  for (const auto& t : host.tones) EXPECT_EQ(t.stop - t.start, 2u);  // shrtbeep
  for (std::size_t i = 0; i < s.count; ++i) {
    const Field& f = s.fields[i];
    EXPECT_EQ(std::string(f.place(), answers[i].size() + 1), answers[i] + '\0') << f.label;
    EXPECT_EQ(at(s.col, f.row, answers[i].size()), answers[i]) << f.label;
    EXPECT_EQ(at(s.col + f.maxlen, f.row, 1), " ") << f.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Both, EntryScreen, ::testing::ValuesIn(kScreens),
                         CaseName());

// The host that keeps, at each tone's start, the row of BBS Name as the
// sysop then saw it (the last screen shown).
class ToneWatchingHost : public pc::HeadlessHost {
 public:
  void speaker(unsigned hz) override {
    if (hz != 0) seen_at_tone.push_back(screens.empty() ? "" : screens.back()[6]);
    HeadlessHost::speaker(hz);
  }
  std::vector<std::string> seen_at_tone;
};

// A paste of 40 letters into BBS Name (30 at most): each accepted letter is
// on the screen before the tones for the refused ones play, and each tone
// keeps its length.
TEST_F(AppTest, APasteShowsTheAcceptedLettersBeforeTheTonesOfTheRefusedOnes) {
  ToneWatchingHost watching;
  pc::reset(&watching);
  watching.record_screens = true;
  std::string pasted;
  for (int n = 0; n < 40; ++n) pasted += static_cast<char>('a' + n % 26);
  watching.paste(pasted);
  watching.type(std::string(7, '\r') + "k");
  screen2();
  EXPECT_EQ(watching.keys_left(), 0u);
  EXPECT_EQ(std::string(info.BBSName), pasted.substr(0, 30));
  ASSERT_EQ(watching.seen_at_tone.size(), 10u);
  const std::string seen = "     BBS Name: " + pasted.substr(0, 30);
  for (const std::string& row : watching.seen_at_tone) EXPECT_EQ(row.substr(0, seen.size()), seen);
  ASSERT_EQ(watching.tones.size(), 10u);
  for (const auto& t : watching.tones) EXPECT_EQ(t.stop - t.start, 2u);  // shrtbeep
}

TEST_F(AppTest, TheModemSpeedHintStandsClearOfItsField) {
  host.type(std::string(3, '\r') + std::string(15, '9') + std::string(5, '\r') + "k");
  screen3();
  EXPECT_EQ(at(23, 10, 19), std::string(15, '9') + "    ");
  EXPECT_EQ(at(42, 10, 22), "(i.e. 1200/2400/9600) ");
}

TEST_F(AppTest, StateTakesTwoCharactersAndRefusesTheThirdWithTheShortTone) {
  host.type("\r\r\r\r\rILX\r\rk");
  screen2();
  EXPECT_EQ(std::string(info.State, 3), "IL\0"s);
  EXPECT_EQ(at(16, 12, 3), "IL ");
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].hz, 500u);
  EXPECT_EQ(host.tones[0].stop - host.tones[0].start, 2u);
}

TEST_F(AppTest, DelAndTheCursorKeysOnlySoundTheShortTone) {
  host.type("ab");
  for (std::uint16_t k : {bios::kDel, bios::kLeft, bios::kRight, bios::kUp, bios::kDown, bios::kHome,
                          bios::kEnd, bios::kPgUp, bios::kPgDn})
    host.press(k);
  host.type("c\b\bd,e\r");  // Backspace erases; a comma is taken like any character
  host.type(std::string(6, '\r') + "k");
  screen2();
  EXPECT_EQ(std::string(info.BBSName), "ad,e");
  EXPECT_EQ(at(16, 7, 5), "ad,e ");
  EXPECT_EQ(host.tones.size(), 9u);
}

TEST_F(AppTest, Screen2EmptiesTheRecordAndScreen3DoesNot) {
  std::memset(&info, 'z', sizeof info);
  type_empty_entry_screens();
  screen2();
  for (const infofield& f : infofields) {
    const char* field = reinterpret_cast<const char*>(&info) + f.offset;
    EXPECT_EQ(field[0], '\0') << f.name;
    EXPECT_EQ(std::string(field + 1, f.width - 1), std::string(f.width - 1, 'z')) << f.name;
  }
  std::strcpy(info.BBSName, "kept");
  std::strcpy(info.HUB, "Node");
  screen3();
  EXPECT_EQ(std::string(info.BBSName), "kept");
  EXPECT_EQ(std::string(info.HUB), "Node");
}

// A pass with long answers rejected on the review, then a pass with short
// ones and a few left empty: every field starts empty, and behind each new
// answer the file keeps the rest of the old one.
TEST_F(AppTest, ASecondPassStartsEmptyAndTheFileKeepsTheOldTails) {
  const char* first[] = {"Quill Point BBS", "Rena Colby", "Max Hart", "12 Long Road", "Springfield",
                         "IL", "62701-1234", "(217) 555-0100", "(217) 555-0101", "(217) 555-0102",
                         "14400", "24 hours", "Wildcat! 4", "Squish", "FidoNet, RelayNet"};
  const char* second[] = {"Quill", "", "Max", "1 Rd", "", "I", "", "555", "", "555-1", "96", "", "RA",
                          "", "none"};
  auto type_pass = [&](const char* const* answers, const char* hub_type) {
    for (int i = 0; i < 15; ++i) {
      host.type(answers[i]);
      host.type("\r");
      if (i == 6 || i == 14) host.type("k");  // the end of screen2, of screen3
    }
    host.type(hub_type);
  };
  host.type("w");
  type_pass(first, "2\rNorthern Lights\rk");  // a Local HUB, and the HUB it is fed by
  host.type("qn");  // closing text, review: N
  type_pass(second, "1\rk");                   // a Regional HUB: no HUB name asked
  host.type("qy");  // closing text, review: Y
  host.type("e");   // press any key to exit
  host.record_screens = true;
  EXPECT_EQ(appmain(), 0);
  EXPECT_EQ(host.keys_left(), 0u);

  // The review screens, as shown at their Y/N question.
  std::vector<std::vector<std::string>> reviews;
  for (const auto& screen : host.screens) {
    if (screen[23].rfind("Is everything correct (Y/N)? ", 0) == 0 && screen[6].find("BBS Name:") == 12)
      reviews.push_back(screen);
  }
  ASSERT_EQ(reviews.size(), 2u);
  EXPECT_EQ(reviews[0][6], "            BBS Name: Quill Point BBS" + std::string(43, ' '));
  EXPECT_EQ(reviews[1][6], "            BBS Name: Quill" + std::string(53, ' '));
  EXPECT_EQ(reviews[1][7], "          Sysop Name: " + std::string(58, ' '));
  EXPECT_EQ(reviews[1][11].substr(0, 25), "               State: I  ");
  EXPECT_EQ(reviews[1][20].substr(0, 27), "Other NET's you ECHO: none ");

  std::string expected(sizeof(infoall), '\0');
  for (std::size_t i = 0; i < 15; ++i) {
    std::size_t at = infofields[i].offset;
    expected.replace(at, std::strlen(first[i]), first[i]);
    expected.replace(at, std::strlen(second[i]) + 2, std::string(second[i]) + ",\0"s);
  }
  // HUBrec: the delimiter alone, then the old HUB name from its third character on
  expected.replace(infofields[15].offset, 16, ",\0rthern Lights\0"s);
  expected.replace(infofields[16].offset, 12, "Regional HUB");
  EXPECT_EQ(answer_file(), expected);
  EXPECT_EQ(answer_file().substr(0, 16), "Quill,\0oint BBS\0"s);
}

}  // namespace
