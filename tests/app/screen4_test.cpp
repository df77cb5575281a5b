#include <cstring>
#include <string>
#include <vector>

#include "tests/support/app_test.h"
#include "tests/support/cases.h"

namespace {

using bios::kEnter;

class HubScreen : public AppTest {
 protected:
  static std::string hubrec() { return record().substr(offsetof(infoall, HUBrec), sizeof info.HUBrec); }
  static std::string hub() { return record().substr(offsetof(infoall, HUB), sizeof info.HUB); }
  // A screen the host showed while waiting for a key: 1-based column and row.
  std::string shown(std::size_t screen, int col, int row, std::size_t count) const {
    return host.screens.at(screen).at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(col - 1), count);
  }
};

TEST_F(HubScreen, ShowsTheMenuAndTakesTheChoiceAtColumn20) {
  host.record_screens = true;
  host.type("1");
  host.press(kEnter);
  host.type("k");  // press any key
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  ASSERT_EQ(host.screens.size(), 3u);
  EXPECT_EQ(shown(0, 35, 1, 9), "QuillMesh");
  EXPECT_EQ(shown(0, 13, 5, 54), "**Please do not use comma's in any of your entries!!**");
  EXPECT_EQ(shown(0, 1, 7, 80), std::string("1. Regional HUB  --> Must have High Speed modem") + std::string(33, ' '));
  EXPECT_EQ(shown(0, 1, 8, 80), "2. Local HUB" + std::string(68, ' '));
  EXPECT_EQ(shown(0, 1, 9, 80), "3. Node" + std::string(73, ' '));
  EXPECT_EQ(shown(0, 1, 10, 80), std::string(80, ' '));
  EXPECT_EQ(shown(0, 1, 11, 80), "Please choose one: " + std::string(61, ' '));
  EXPECT_EQ(shown(1, 1, 11, 21), "Please choose one: 1 ");  // the digit, in the one-cell field
  EXPECT_EQ(shown(2, 1, 14, 17), "press any key... ");
  for (int row = 12; row <= 25; ++row) {
    if (row == 14) continue;
    EXPECT_EQ(at(1, row, 80), std::string(80, ' ')) << row;
  }
  EXPECT_STREQ(info.HUB, "Regional HUB");
  EXPECT_EQ(hubrec(), std::string(32, '\0'));  // no HUB name asked
  EXPECT_TRUE(host.tones.empty());
}

struct Refusal {
  const char* name;
  const char* typed;  // before Enter; "" for an empty field
};

class RefusedChoice : public HubScreen, public ::testing::WithParamInterface<Refusal> {};

// A refused number changes nothing and shows nothing: the one-cell field is
// blank again at column 20 for the next choice, and no tone sounds.
TEST_P(RefusedChoice, IsAskedAgainInSilenceAtTheSamePlace) {
  const std::size_t typed = std::strlen(GetParam().typed);
  std::strcpy(info.HUB, "x");
  std::string before = record();
  host.record_screens = true;
  host.type(GetParam().typed);
  host.press(kEnter);
  host.type("3");
  host.press(kEnter);  // the choice that counts
  host.press(kEnter);  // an empty HUB name
  host.type("k");
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_TRUE(host.tones.empty());
  ASSERT_EQ(host.screens.size(), typed + 5);
  if (typed != 0) {
    EXPECT_EQ(shown(typed, 20, 11, 2), std::string(GetParam().typed) + " ");
  }
  // the retry: the same screen, the field blank, nothing asked below it
  EXPECT_EQ(host.screens[typed + 1], host.screens[0]);
  EXPECT_EQ(shown(typed + 2, 20, 11, 2), "3 ");
  EXPECT_EQ(record().substr(0, offsetof(infoall, HUB)), before.substr(0, offsetof(infoall, HUB)));
  EXPECT_STREQ(info.HUB, "Node");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RefusedChoice,
    ::testing::Values(Refusal{"Zero", "0"}, Refusal{"Four", "4"}, Refusal{"Five", "5"},
                      Refusal{"Six", "6"}, Refusal{"Seven", "7"}, Refusal{"Eight", "8"},
                      Refusal{"Nine", "9"}, Refusal{"Minus", "-"}, Refusal{"Empty", ""}),
    CaseName());

TEST_F(HubScreen, RefusalsFollowOneAnotherUntilAValidChoice) {
  host.type("0");
  host.press(kEnter);
  host.type("9");
  host.press(bios::kTab);  // any key that ends the number counts; only the number decides
  host.press(kEnter);
  host.type("-");
  host.press(bios::kDown);
  host.type("2");
  host.press(bios::kUp);
  host.type("Hub");
  host.press(kEnter);
  host.type("k");
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_STREQ(info.HUB, "Local HUB");
  EXPECT_STREQ(info.HUBrec, "Hub");
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(HubScreen, LettersAreRefusedByTheFieldWithTheToneAndItHoldsOneDigit) {
  host.type("a");
  host.type("23");  // the second digit takes the place of the first
  host.press(kEnter);
  host.press(kEnter);
  host.type("k");
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_STREQ(info.HUB, "Node");
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].hz, 500u);
  EXPECT_EQ(at(20, 11, 2), "3 ");
}

struct HubType {
  const char* name;
  const char* digit;
  const char* hub;
};

class HubWithName : public HubScreen, public ::testing::WithParamInterface<HubType> {};

TEST_P(HubWithName, AsksTheFeedingHubOnRow14AndEndsOnRow17) {
  host.record_screens = true;
  host.type(GetParam().digit);
  host.press(kEnter);
  host.type("Central, Ltd.");
  host.press(kEnter);
  host.type("k");
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_STREQ(info.HUB, GetParam().hub);
  EXPECT_STREQ(info.HUBrec, "Central, Ltd.");
  // the HUB name's field starts empty at column 38
  EXPECT_EQ(shown(2, 1, 14, 80), "What HUB will you receive mail from: " + std::string(43, ' '));
  EXPECT_EQ(at(1, 14, 51), "What HUB will you receive mail from: Central, Ltd. ");
  EXPECT_EQ(at(1, 17, 17), "press any key... ");
  EXPECT_EQ(at(1, 12, 80), std::string(80, ' '));
  EXPECT_EQ(at(1, 15, 80), std::string(80, ' '));
  EXPECT_EQ(at(1, 16, 80), std::string(80, ' '));
  EXPECT_TRUE(host.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, HubWithName,
                         ::testing::Values(HubType{"LocalHub", "2", "Local HUB"},
                                           HubType{"Node", "3", "Node"}),
                         CaseName());

TEST_F(HubScreen, TheHubNameTakesThirtyCharactersFromColumn38To67) {
  const std::string name(30, 'h');
  host.type("3");
  host.press(kEnter);
  host.type(name + "x");  // one too many: the short tone
  host.press(bios::kDel);  // refused too
  host.press(kEnter);
  host.type("k");
  screen4();
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(std::string(info.HUBrec), name);
  EXPECT_EQ(at(38, 14, 31), name + " ");
  ASSERT_EQ(host.tones.size(), 2u);
  for (const auto& t : host.tones) EXPECT_EQ(t.stop - t.start, 2u);  // shrtbeep's two ticks
}

// Two passes through the screen, emptied in between as the first entry screen
// does, then the delimiters: HUBrec and HUB keep the tails of the first pass.
struct TwoPasses {
  const char* name;
  const char* first_digit;
  const char* first_hub_name;  // nullptr for type 1
  const char* second_digit;
  const char* second_hub_name;
  std::string hubrec;  // 32 bytes after comma
  std::string hub;     // 14 bytes
};

class SecondPass : public HubScreen, public ::testing::WithParamInterface<TwoPasses> {};

TEST_P(SecondPass, LeavesTheBytesOfTheEarlierPassBehindTheNewText) {
  const TwoPasses& p = GetParam();
  auto pass = [&](const char* digit, const char* hub_name) {
    host.type(digit);
    host.press(kEnter);
    if (hub_name != nullptr) {
      host.type(hub_name);
      host.press(kEnter);
    }
    host.type("k");
    clearstruct();
    screen4();
    EXPECT_EQ(host.keys_left(), 0u);
  };
  pass(p.first_digit, p.first_hub_name);
  pass(p.second_digit, p.second_hub_name);
  comma();
  ASSERT_EQ(p.hubrec.size(), 32u);
  ASSERT_EQ(p.hub.size(), 14u);
  EXPECT_EQ(hubrec(), p.hubrec);
  EXPECT_EQ(hub(), p.hub);
}

std::string bytes(const char* text, std::size_t len) { return std::string(text, len); }

INSTANTIATE_TEST_SUITE_P(
    Types, SecondPass,
    ::testing::Values(
        TwoPasses{"LocalThenRegional", "2", "Northern Lights", "1", nullptr,
                  bytes(",\0rthern Lights", 15) + std::string(17, '\0'),
                  bytes("Regional HUB\0\0", 14)},
        TwoPasses{"NodeThenRegional", "3", "ab", "1", nullptr, bytes(",\0\0", 3) + std::string(29, '\0'),
                  bytes("Regional HUB\0\0", 14)},
        TwoPasses{"RegionalThenNode", "1", nullptr, "3", "Up", bytes("Up,\0", 4) + std::string(28, '\0'),
                  bytes("Node\0nal HUB\0\0", 14)},
        TwoPasses{"RegionalThenLocal", "1", nullptr, "2", "", bytes(",\0", 2) + std::string(30, '\0'),
                  bytes("Local HUB\0UB\0\0", 14)},
        TwoPasses{"NodeThenLocalShorter", "3", "Southern Cross", "2", "Mid",
                  bytes("Mid,\0ern Cross", 14) + std::string(18, '\0'),
                  bytes("Local HUB\0\0\0\0\0", 14)},
        TwoPasses{"LocalThenNode", "2", "A", "3", "BCDE", bytes("BCDE,\0", 6) + std::string(26, '\0'),
                  bytes("Node\0 HUB\0\0\0\0\0", 14)}),
    CaseName());

// The whole run with every text answer empty and a Regional HUB chosen after
// one refusal: the screen comes after the board particulars in the pass, and
// the file is sixteen delimiters and the HUB type.
TEST_F(HubScreen, AnEmptyRunWithTypeOneWritesTheDelimitersAndTheHubType) {
  host.type("w");
  type_empty_entry_screens();
  host.type("7\r");  // refused
  type_regional_hub();
  host.type("qy");
  host.type("e");
  EXPECT_EQ(appmain(), 0);
  EXPECT_EQ(host.keys_left(), 0u);
  std::string expected;
  for (const infofield& f : infofields) {
    if (!f.delimited) continue;
    expected += ',';
    expected.append(f.width - 1, '\0');
  }
  expected += bytes("Regional HUB\0\0", 14);
  EXPECT_EQ(answer_file(), expected);
}

}  // namespace
