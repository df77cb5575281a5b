/*
 * Checks the raw bytes that clearstruct and comma leave in the global info record, including those
 * behind each terminating zero, which a plain string comparison would miss.
 */
#include <cstring>

#include "tests/support/app_test.h"

namespace {

using Record = AppTest;

TEST_F(Record, ClearstructEmptiesEveryFieldByItsFirstByteOnly) {
  std::memset(&info, 'x', sizeof info);
  clearstruct();
  std::string bytes = record();
  for (const infofield& f : infofields) {
    EXPECT_EQ(bytes[f.offset], '\0') << f.name;
    EXPECT_EQ(bytes.substr(f.offset + 1, f.width - 1), std::string(f.width - 1, 'x')) << f.name;
  }
}

TEST_F(Record, CommaDelimitsTheFirstSixteenFieldsButNotHub) {
  std::strcpy(info.BBSName, "Quill");
  std::strcpy(info.NetsEcho, std::string(55, 'n').c_str());  // the longest answer still fits
  std::strcpy(info.HUB, "Regional HUB");
  comma();
  EXPECT_STREQ(info.BBSName, "Quill,");
  // Compared by length so the moved terminator counts too: 55 letters, the comma at index 55, the
  // zero at 56.
  EXPECT_EQ(std::string(info.NetsEcho, 57), std::string(55, 'n') + std::string(",\0", 2));
  EXPECT_STREQ(info.Sysop, ",");
  EXPECT_STREQ(info.HUBrec, ",");
  EXPECT_STREQ(info.HUB, "Regional HUB");
  EXPECT_EQ(info.HUB[12], '\0');
  EXPECT_EQ(info.HUB[13], '\0');
}

}  // namespace
