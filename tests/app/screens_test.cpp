/*
 * Drives the full-screen pages with keys queued in advance and compares the text cells that
 * result. The keys have to be queued before the screen function is called, because it takes them
 * while it runs; zero keys left afterwards shows that it took them all. The final page is read
 * with at, by column and row counted from 1. Pages already replaced are read from host.screens,
 * which gains a picture at each wait for a key while record_screens is set. The answer to the
 * review comes back in the global loop, 0 for no and 1 for yes.
 */
#include <cstring>
#include <vector>

#include "tests/support/app_test.h"
#include "tests/support/cases.h"

namespace {

using Screens = AppTest;

void expect_heading() {
  EXPECT_EQ(at(35, 1, 9), "QuillMesh");
  EXPECT_EQ(at(29, 2, 21), "Application Generator");
  EXPECT_EQ(at(37, 3, 4), "v1.0");
  EXPECT_EQ(at(13, 5, 54), "**Please do not use comma's in any of your entries!!**");
}

struct Placed {
  int col, row;
  const char* text;
};

void expect_texts(const std::vector<Placed>& texts) {
  for (const Placed& p : texts) {
    EXPECT_EQ(at(p.col, p.row, std::strlen(p.text)), p.text) << "row " << p.row;
    if (p.col > 1) {
      // The blank to the left catches text that runs on from something before it; column 1 has no
      // such cell.
      EXPECT_EQ(at(p.col - 1, p.row, 1), " ") << "row " << p.row;
    }
  }
}

TEST_F(Screens, WelcomeScreenShowsEveryTextInItsPlaceAndWaitsForOneKey) {
  host.type("q");
  screen1();
  expect_heading();
  expect_texts({{5, 8, welcome1},
                {2, 9, welcome2},
                {2, 10, welcome3},
                {2, 11, welcome4},
                {2, 13, welcome5},
                {2, 14, welcome6},
                {2, 15, welcome7},
                {2, 17, welcome8},
                {2, 18, welcome9},
                {1, 22, "press any key to continue..."}});
  EXPECT_EQ(at(1, 12, 80), std::string(80, ' '));
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(at(29, 22, 1), " ");  // the key is not echoed
}

TEST_F(Screens, ClosingScreenShowsItsTextAndWaitsForAKeyBeforeTheReview) {
  // The review replaces the closing page before screen5 returns, so the closing page can be read
  // from the recorded pictures alone.
  host.record_screens = true;
  host.type("qn");
  screen5();
  EXPECT_EQ(loop, 0);
  ASSERT_EQ(host.screens.size(), 2u);  // the closing text's key, then the review's
  const std::vector<std::string>& closing = host.screens[0];
  // Columns and rows count from 1 but the picture from 0: column 5 of row 8 is offset 4 in
  // closing[7].
  auto shown = [&](int col, int row, const char* text) {
    EXPECT_EQ(closing[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(col - 1),
                                                                 std::strlen(text)),
              text)
        << "row " << row;
  };
  shown(35, 1, "QuillMesh");
  shown(13, 5, "**Please do not use comma's in any of your entries!!**");
  shown(5, 8, goodbye1);
  shown(2, 9, goodbye2);
  shown(2, 10, goodbye3);
  shown(2, 11, goodbye4);
  shown(2, 12, goodbye5);
  shown(1, 15, "press any key to continue...");
  EXPECT_EQ(host.screens[1][23].substr(0, 29), "Is everything correct (Y/N)? ");
}

TEST_F(Screens, ConfirmedAnswersAreWrittenBelowTheReviewWhichScrollsUp) {
  host.type("qY");
  host.press(bios::kEsc);
  host.record_screens = true;
  screen5();
  EXPECT_EQ(appstatus, 0);
  // One picture for each key: q at the closing text, Y at the review, Esc at the exit prompt.
  // Index 2 is therefore the final page.
  ASSERT_EQ(host.screens.size(), 3u);
  const std::vector<std::string>& last = host.screens[2];
  // The question was asked on row 24 and now stands on row 17, index 16: the lines written below
  // it have scrolled the page up by seven.
  EXPECT_EQ(last[16].substr(0, 31), "Is everything correct (Y/N)? Y ");
  EXPECT_EQ(last[21].substr(0, 21), "Creating APP.TXT.... ");
  EXPECT_EQ(last[22].substr(0, 21), "Updating APP.TXT.... ");
  EXPECT_EQ(last[23], std::string(80, ' '));
  EXPECT_EQ(last[24].substr(0, 25), "press any key to exit... ");
  EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(Screens, ReviewListsEveryAnswerButTheFeedingHub) {
  const std::string nets(55, 'e');
  // These follow the order of infofields, which the copy loop relies on. Index 15 is the feeding
  // hub, in lower case so that the case-sensitive search at the end cannot mistake the label "HUB
  // type" for it; index 16 is the hub type.
  const char* values[] = {"Quill BBS", "Rena",  "Max",      "1 Main St", "Springfield", "IL",
                          "62701",     "555-1234", "555-4321", "555-9999", "14400",     "24h",
                          "Wildcat",   "Squish", nets.c_str(), "hub",     "Node"};
  char* record = reinterpret_cast<char*>(&info);
  for (std::size_t i = 0; i < 17; ++i) std::strcpy(record + infofields[i].offset, values[i]);
  host.type("y");
  infocorr();
  expect_heading();
  const char* labels[] = {"BBS Name",    "Sysop Name",   "Co-Sysop Name",      "BBS Address",
                          "City",        "State",        "Zipcode",            "Voice Phone Number",
                          "Fax Number",  "Primary BBS Number", "Modem Speed",  "BBS Hours",
                          "BBS Software", "Mail Tosser", "Other NET's you ECHO"};
  for (int i = 0; i < 15; ++i) {
    std::string label = std::string(labels[i]) + ": ";
    // Labels are flush right, their colon and space ending at column 22. "BBS Name: " has 10
    // characters and so starts at column 23 - 10 = 13.
    EXPECT_EQ(at(23 - static_cast<int>(label.size()), 7 + i, label.size()), label) << labels[i];
    EXPECT_EQ(at(23, 7 + i, std::strlen(values[i]) + 1), std::string(values[i]) + " ") << labels[i];
  }
  EXPECT_EQ(at(1, 22, 28), "            HUB type: Node  ");
  EXPECT_EQ(at(23 + 55, 21, 3), "   ");  // the longest line ends at column 77
  EXPECT_EQ(pc::row_text(22), std::string(80, ' '));
  EXPECT_EQ(at(1, 24, 30), "Is everything correct (Y/N)? y");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(pc::row_text(r - 1).find("hub"), std::string::npos) << r;
}

struct ReviewCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int loop_after;
  char shown;  // at column 30 of row 24 at the end
};

class ReviewQuestion : public AppTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewQuestion, TakesOnlyYesOrNoAndEchoesTheRestInOnePlace) {
  const ReviewCase& c = GetParam();
  for (std::uint16_t k : c.keys) host.press(k);
  // Set beforehand, so that a 0 afterwards can only come from how infocorr handled the answer.
  loop = 1;
  infocorr();
  EXPECT_EQ(loop, c.loop_after);
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(at(30, 24, 1), std::string(1, c.shown));
  // An echo that moved on instead of overwriting column 30 would leave a character here.
  EXPECT_EQ(at(31, 24, 50), std::string(50, ' '));
  EXPECT_TRUE(host.tones.empty());
}

// The cast to an unsigned byte keeps a char above 7Fh from being widened as a negative number.
std::uint16_t ch(char c) { return bios::for_char(static_cast<std::uint8_t>(c)); }

INSTANTIATE_TEST_SUITE_P(
    Answers, ReviewQuestion,
    ::testing::Values(ReviewCase{"UpperY", {ch('Y')}, 1, 'Y'},
                      ReviewCase{"LowerY", {ch('y')}, 1, 'y'},
                      ReviewCase{"UpperN", {ch('N')}, 0, 'N'},
                      ReviewCase{"LowerN", {ch('n')}, 0, 'n'},
                      ReviewCase{"OthersAreOverwritten", {ch('x'), ch('5'), ch(' '), ch('y')}, 1, 'y'},
                      // Up arrives as 0 and then its scan code 48h, "H": neither answers.
                      ReviewCase{"ExtendedKeyIsTwoCharacters", {bios::kUp, ch('n')}, 0, 'n'},
                      // Shift-F6 arrives as 0 and then 59h, which is "Y".
                      ReviewCase{"ExtendedKeyWhoseScanCodeIsY", {bios::shift_f(6)}, 1, 'Y'}),
    CaseName());

// The welcome key is queued once. If that page came up again after N, it would take a key meant
// for the entry screens and put all the later ones out of step.
TEST_F(Screens, NoAsksEveryQuestionAgainWithoutTheWelcomeScreen) {
  host.type("w");  // welcome
  type_empty_entry_screens();
  type_regional_hub();
  host.type("cn");  // closing, review: N
  type_empty_entry_screens();
  type_regional_hub();
  host.type("cy");  // closing, review: Y
  host.type("e");   // press any key to exit
  EXPECT_EQ(appmain(), 0);
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(loop, 1);
  EXPECT_EQ(answer_file().size(), 393u);
}

}  // namespace
