#include "tests/support/json_check.h"

#include <gtest/gtest.h>

#include "tests/appread/uploads.h"

namespace {

// The checker that the fuzz target trusts: it takes JSON and nothing else.
TEST(JsonCheck, TakesJsonAndNothingElse) {
  const std::pair<const char*, long> cases[] = {
      {"[]", 0},
      {" [ ] \n", 0},
      {"[1, -0.5e+3, 0, true, false, null, \"\", {}]", 8},
      {"[{\"a\": [1, {\"b\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\"}]}]", 1},
      {"", -1},
      {"{}", -1},          // not an array
      {"[1,]", -1},        // a trailing comma
      {"[1 2]", -1},       // a missing comma
      {"[01]", -1},        // a leading zero
      {"[1.]", -1},
      {"[.5]", -1},
      {"['a']", -1},
      {"[\"a\tb\"]", -1},  // a raw control character
      {"[\"\\x41\"]", -1}, // not one of JSON's escapes
      {"[\"\\u00g0\"]", -1},
      {"[\"open]", -1},
      {"[{\"a\" 1}]", -1},
      {"[{\"a\": 1,}]", -1},
      {"[{1: 2}]", -1},
      {"[tru]", -1},
      {"[] []", -1},
      {"[", -1},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(JsonCheck::array_length(text), length) << text;
  EXPECT_EQ(JsonCheck::array_length(std::string(100, '[') + std::string(100, ']')), -1);  // deeper than it goes
}

using JsonOutput = Uploads;

TEST_F(JsonOutput, HostileAnswersAndNamesStillMakeJson) {
  answers hostile = board("Node", "\"], {\"x\": 1");
  hostile[0] = "\x01\x1B[2J\x7F\\";
  hostile[1] = "\xFF\x80\x9B";
  std::string file = make({hostile});
  std::vector<application> apps{readrecord("\"\\\x1B\xC3\x28.txt", file), readrecord("b", file)};
  EXPECT_EQ(JsonCheck::array_length(listed(format::json, apps)), 2);
  EXPECT_EQ(JsonCheck::array_length(listed(format::json, {})), 0);
}

}  // namespace
