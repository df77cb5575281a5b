// The board particulars typed into the built appgen in a real terminal: each
// answer echoed in its field, corrected and refused as the sysop would see it,
// the review, a second pass after N, and APP.TXT byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/appgen_flow.h"

namespace {

using namespace std::string_literals;
using e2e::kAppgen;
using e2e::TmuxTerminal;

struct Answer {
  const char* entry_label;   // as its entry screen prints it
  const char* review_label;  // as the review screen prints it
  std::string text;
};

// In record order, BBSName to NetsEcho: seven on screen2, eight on screen3.
const Answer kAnswers[] = {
    {"     BBS Name: ", "            BBS Name: ", "Quill Point BBS"},
    {"   Sysop Name: ", "          Sysop Name: ", "Rena Colby"},
    {"Co-Sysop Name: ", "       Co-Sysop Name: ", ""},
    {"  BBS Address: ", "         BBS Address: ", "12 Harbour Road"},
    {"         City: ", "                City: ", "Springfield"},
    {"        State: ", "               State: ", "IL"},
    {"      Zipcode: ", "             Zipcode: ", "62701"},
    {"  Voice Phone Number: ", "  Voice Phone Number: ", "(217) 555-0100"},
    {"          Fax Number: ", "          Fax Number: ", "(217) 555-0101"},
    {"  Primary BBS Number: ", "  Primary BBS Number: ", "(217) 555-0102"},
    {"         Modem Speed: ", "         Modem Speed: ", "14400"},
    {"           BBS Hours: ", "           BBS Hours: ", "24 hours"},
    {"        BBS Software: ", "        BBS Software: ", "Wildcat! 4"},
    {"         Mail Tosser: ", "         Mail Tosser: ", "Squish"},
    {"Other NET's you ECHO: ", "Other NET's you ECHO: ", std::string(55, 'n')},
};
constexpr std::size_t kOnScreen2 = 7;
constexpr std::size_t kState = 5;
constexpr std::size_t kModemSpeed = 10;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string row_of(const std::string& screen, std::size_t row) {
  std::istringstream in(screen);
  std::string line;
  for (std::size_t r = 0; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return "";
}

// Answer i's row on its entry screen (0-based) as it reads with the answer typed in.
std::size_t entry_row(std::size_t i) { return 6 + (i < kOnScreen2 ? i : i - kOnScreen2); }
std::string entry_line(std::size_t i) {
  std::string line = kAnswers[i].entry_label + kAnswers[i].text;
  if (i == kModemSpeed) {
    line.resize(41, ' ');
    line += "(i.e. 1200/2400/9600)";
  }
  return trimmed(line);
}

// Types into the field that waits, waits for answer i's echo, and ends the field with Enter.
void answer(TmuxTerminal& t, std::size_t i, const std::string& typed) {
  if (!typed.empty()) t.text(typed);
  const std::string expected = entry_line(i);
  ASSERT_TRUE(t.wait_for([&](const std::string& screen) { return row_of(screen, entry_row(i)) == expected; }))
      << t.last_screen();
  t.keys({"Enter"});
}

std::vector<std::string> texts() {
  std::vector<std::string> v;
  for (const Answer& a : kAnswers) v.push_back(a.text);
  return v;
}

TEST(EntryScreens, EachAnswerIsEchoedInItsFieldAndReachesTheReviewAndTheFile) {
  TmuxTerminal t({kAppgen});
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});

  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
  t.text("Quill Pont");
  t.keys({"BSpace", "BSpace", "DC", "Left"});  // a typo put right; Del and Left change nothing
  answer(t, 0, "int BBS");
  for (std::size_t i = 1; i < kOnScreen2; ++i) {
    answer(t, i, i == kState ? "ILX" : kAnswers[i].text);  // the full State field refuses the X
  }
  ASSERT_TRUE(t.wait_for_text("press any key...")) << t.last_screen();
  t.keys({"x"});

  ASSERT_TRUE(t.wait_for_text("Other NET's you ECHO:")) << t.last_screen();
  for (std::size_t i = kOnScreen2; i < std::size(kAnswers); ++i) answer(t, i, kAnswers[i].text);
  ASSERT_TRUE(t.wait_for_text("press any key...")) << t.last_screen();
  t.keys({"x"});
  e2e::choose_hub(t, "1");

  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"x"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 22u);
  for (std::size_t i = 0; i < std::size(kAnswers); ++i) {
    EXPECT_EQ(rows[6 + i], trimmed(kAnswers[i].review_label + kAnswers[i].text));
  }
  e2e::confirm_and_exit(t);

  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == e2e::record_of(texts())) << "APP.TXT differs from the answers";
}

TEST(EntryScreens, ASecondPassAfterNStartsEmptyAndTheFileKeepsTheEarlierTails) {
  const std::vector<std::string> second = {"Quill", "", "Max", "1 Rd", "", "I", "", "555", "", "555-1",
                                           "96", "", "RA", "", "none"};
  TmuxTerminal t({kAppgen});
  e2e::walk_to_review(t, texts());
  t.keys({"n"});
  e2e::answer_pass(t, second);
  std::string review = t.screen();
  EXPECT_EQ(row_of(review, 6), "            BBS Name: Quill");
  EXPECT_EQ(row_of(review, 7), "          Sysop Name:");
  EXPECT_EQ(row_of(review, 20), "Other NET's you ECHO: none");
  e2e::confirm_and_exit(t);

  std::string expected(sizeof(infoall), '\0');
  for (std::size_t i = 0; i < second.size(); ++i) {
    expected.replace(infofields[i].offset, kAnswers[i].text.size(), kAnswers[i].text);
    expected.replace(infofields[i].offset, second[i].size() + 2, second[i] + ",\0"s);
  }
  expected[infofields[15].offset] = ',';  // HUBrec, not asked
  expected.replace(infofields[16].offset, 12, "Regional HUB");
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == expected) << "APP.TXT differs from the answers and their tails";
  EXPECT_EQ(file->substr(0, 16), "Quill,\0oint BBS\0"s);
}

}  // namespace
