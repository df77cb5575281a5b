#include "tests/appread/uploads.h"

namespace {

using Labels = Uploads;

std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

// The text format's lines are the review screen's rows, label and answer
// alike, in the same order; the HUB name, which the screen leaves out, comes last.
TEST_F(Labels, TheReadersLabelsAreTheReviewScreens) {
  answers typed = board("Local HUB", "Quill Central");
  for (std::size_t i = 0; i < kHUBrec; ++i) typed[i] += std::to_string(i);  // each answer its own
  std::string file = make({typed});
  pass(typed);
  host.type("y");
  infocorr();

  std::string text = listed(format::text, {readrecord("APP.TXT", file)});
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 1 + kFields);
  EXPECT_EQ(lines[0], "                File: APP.TXT");
  std::size_t line = 1;
  int row = 6;  // the review's first answer, under the heading
  for (const infofield& f : infofields) {
    if (!f.reviewed) continue;
    EXPECT_EQ(lines[line++], trimmed(pc::row_text(row++))) << f.name;
  }
  EXPECT_EQ(trimmed(pc::row_text(row)), "");
  EXPECT_EQ(lines[line], "  Receives mail from: Quill Central");
}

}  // namespace
