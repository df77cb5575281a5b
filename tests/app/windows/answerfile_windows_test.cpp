// The answer file where Windows has its own: a read-only APP.TXT.
#include <string>

#include "tests/app/answerfile_test.h"
#include "tests/support/cases.h"

namespace {

using namespace answerfile_test;

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// The first function sets APP.TXT up, the second tells whether it is still as it was, and the text
// is the reason expected in the report.
INSTANTIATE_TEST_SUITE_P(
    ReadOnly, AnswerFileNoFile,
    ::testing::Values(NoFile{"ReadOnlyFile",
                             [] {
                               // Written before the mode is set, since a read-only file could not
                               // be opened for writing.
                               std::ofstream("APP.TXT") << "kept";
                               fs::permissions("APP.TXT", kReadOnly);
                             },
                             [] {
                               return files::read("APP.TXT") == "kept" &&
                                      (fs::status("APP.TXT").permissions() & fs::perms::owner_write) == fs::perms::none;
                             },
                             "Permission denied"}),
    CaseName());

}  // namespace
