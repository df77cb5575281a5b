/*
 * Checks how readrecord turns the bytes of an answer file into answers, warnings or a refusal. The
 * bytes come from make, which types one or more passes into the shared global record info, writes
 * it in text mode and returns the file's content; it zeroes info first, so one test leaves nothing
 * behind for the next. Two tables drive the broad cases: runs lists passes whose last one must
 * come back, and kDamages changes a good file and lists the warnings expected. A refusal is for
 * bytes that are no application at all; a damaged one is still read, with warnings.
 */
#include <algorithm>

#include "tests/appread/uploads.h"

namespace {

using ReadRecord = Uploads;

struct run {
  const char* what;
  std::vector<answers> passes;  // the last one confirmed
};

// Takes the answers by value and returns the changed copy, so calls can be nested to change
// several fields of one board.
answers with(answers a, std::size_t field, const std::string& text) {
  a[field] = text;
  return a;
}

// Typed first and then followed by a shorter answer such as "Quill BBS", it leaves W's in the
// field behind the new terminator.
const std::string kLongest30(30, 'W');

std::vector<run> runs() {
  return {
      {"one pass, nothing rejected", {board("Local HUB", "Quill Central")}},
      {"every answer empty, a Regional HUB",
       {answers{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Regional HUB"}}},
      {"a rejected longer name leaves its tail",
       {with(board("Node", "Quill Central"), 0, kLongest30), board("Node", "Hub")}},
      {"a Regional HUB after a Local HUB: the old HUB name is a tail, not an answer",
       {board("Local HUB", "Quill Central Hub"), board("Regional HUB")}},
      {"a Node after a Regional HUB: the old HUB type is a tail",
       {board("Regional HUB"), board("Node", "Quill Central")}},
      {"commas, a line feed, code page 437 letters and an answer of the longest length",
       {board("Node", "Hub"),
        with(with(with(with(board("Node", "A, B"), 0, "Quill, the \"BBS\""), 4, "Line\nFeed"), 1,
                  "J\x81rgen \xE1"),
             3, kLongest30)}},
  };
}

TEST_F(ReadRecord, TheAnswersComeBackAsTypedInTheLastPass) {
  for (const run& r : runs()) {
    SCOPED_TRACE(r.what);
    std::string file = make(r.passes);
    application app = readrecord("APP.TXT", file);
    EXPECT_EQ(app.name, "APP.TXT");
    EXPECT_TRUE(app.refused.empty()) << app.refused;
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
    // Only the last pass is compared; the earlier ones are there for the bytes they leave in the
    // record.
    for (std::size_t i = 0; i < kFields; ++i) EXPECT_EQ(app.answers[i], r.passes.back()[i]) << infofields[i].name;
  }
}

TEST_F(ReadRecord, TheTailsOfRejectedAnswersAreInTheFileButNotInTheAnswer) {
  std::string file = make({board("Local HUB", "Quill Central Hub"), board("Regional HUB")});
  // No answer here holds a line feed, so text mode adds no bytes and the record's offsets are also
  // the file's.
  std::string hubrec = file.substr(infofields[kHUBrec].offset, infofields[kHUBrec].width);
  // The empty answer became a delimiter and a zero byte over "Qu"; the other eight of the ten
  // bytes are left from the first pass. The length is given because the literal holds a zero.
  EXPECT_EQ(hubrec.substr(0, 10), std::string(",\0ill Cent", 10));
  EXPECT_EQ(readrecord("APP.TXT", file).answers[kHUBrec], "");
}

TEST_F(ReadRecord, TextModeIsUndoneBeforeTheRecordIsCut) {
  std::string file = make({with(with(board("Node", "Hub"), 0, "a\nb"), 14, "\n\nx\n")});
  // One line feed in field 0 and three in field 14 each gain a carriage return: 393 + 4 = 397
  // bytes.
  ASSERT_EQ(file.size(), 393u + 4u);
  application app = readrecord("APP.TXT", file);
  EXPECT_TRUE(app.warnings.empty());
  EXPECT_EQ(app.answers[0], "a\nb");
  EXPECT_EQ(app.answers[1], "Ann Sysop");  // the fields after the line feed are in place
  EXPECT_EQ(app.answers[14], "\n\nx\n");
  EXPECT_EQ(app.answers[kHUB], "Node");
  // Only a carriage return directly before a line feed goes, and only one of them: "\r\r\n"
  // becomes "\r\n", while a lone "\r" and a bare "\n" stay.
  EXPECT_EQ(untext("a\r\nb\rc\r\r\n\n"), "a\nb\rc\r\n\n");
}

// A damaged file: how it is made from a good one, and the warnings it gives.
struct damage {
  const char* what;
  // A plain function pointer, so the lambdas capture nothing; they look up infofields when the
  // test calls them, not while the table is being built.
  std::string (*make)(std::string good);
  std::vector<std::string> warnings;  // each is part of one warning, in order
  std::vector<std::pair<std::size_t, std::string>> answers;  // some answers that are still read
};

// Overwrites as many bytes as it is given, so the file keeps its length and the other fields their
// places, as long as the bytes end within the file. Bytes that hold a zero need an explicit
// length, or the string would stop before it.
std::string put(std::string s, std::size_t at, const std::string& bytes) {
  return s.replace(at, bytes.size(), bytes);
}

// The good file is a Local HUB with the HUB name "Quill Central", and the expected texts follow
// from that. Cut to 381 bytes, for instance, it keeps 2 of the 14 bytes of the last field, which
// starts at 393 - 14 = 379: hence "Lo".
const std::vector<damage> kDamages = {
    {"short, inside the last field",
     [](std::string g) { return g.substr(0, 381); },
     {"APP.TXT: the file is 381 bytes long, not 393", "APP.TXT: field HUB: cut off by the end of the file",
      "APP.TXT: field HUB: \"Lo\" is not one of \"Regional HUB\", \"Local HUB\", \"Node\""},
     {{0, "Quill BBS"}, {kHUBrec, "Quill Central"}, {kHUB, "Lo"}}},
    {"short, fields missing",
     [](std::string g) { return g.substr(0, 100); },
     {"not 393", "field Address: cut off by the end of the file", "field City: missing, the file ends before it",
      "field State: missing", "field Zip: missing", "field PhoneNum: missing", "field FaxNum: missing",
      "field BBSNum: missing", "field ModemSpeed: missing", "field Hours: missing", "field BBSSoft: missing",
      "field MailSoft: missing", "field NetsEcho: missing", "field HUBrec: missing", "field HUB: missing",
      "field HUB: \"\" is not one of"},
     {{2, "Bob Cosysop"}, {3, "1 Ma"}}},
    {"long",
     [](std::string g) { return g + "junk"; },
     {"APP.TXT: the file is 397 bytes long, not 393 (393 plus one for each of its 0 line feeds)"},
     {{0, "Quill BBS"}, {kHUB, "Local HUB"}}},
    {"a field without its terminator",
     [](std::string g) { return put(g, infofields[6].offset, std::string(12, '9')); },
     {"APP.TXT: field Zip: no terminating zero byte in its 12 bytes"},
     {{6, std::string(12, '9')}, {7, "217-555-0100"}}},
    {"the last field without its terminator",
     [](std::string g) { return put(g, infofields[kHUB].offset, "Local HUB.....");},
     {"field HUB: no terminating zero byte in its 14 bytes", "field HUB: \"Local HUB.....\" is not one of"},
     {{kHUB, "Local HUB....."}}},
    {"a missing delimiter",
     [](std::string g) { return put(g, infofields[5].offset, std::string("IL\0", 3)); },
     {"APP.TXT: field State: the delimiter \",\" is missing after the answer"},
     {{5, "IL"}}},
    {"only one delimiter is taken off",
     [](std::string g) { return put(g, infofields[5].offset, std::string("I,,\0", 4)); },
     {},
     {{5, "I,"}}},
    {"a HUB text not one of the three",
     [](std::string g) { return put(g, infofields[kHUB].offset, std::string("Hub\x1B[2J\0", 8)); },
     {"APP.TXT: field HUB: \"Hub\\x1B[2J\" is not one of \"Regional HUB\", \"Local HUB\", \"Node\""},
     {{kHUB, "Hub\x1B[2J"}}},
    {"a HUB name for a Regional HUB",
     [](std::string g) { return put(g, infofields[kHUB].offset, std::string("Regional HUB\0", 13)); },
     {"APP.TXT: field HUBrec: a HUB name \"Quill Central\" is given for a Regional HUB"},
     {{kHUBrec, "Quill Central"}}},
    {"a line feed without its carriage return",
     [](std::string g) { return put(g, infofields[0].offset, std::string("Qu\nll,\0", 7)); },
     {"APP.TXT: the file is 393 bytes long, not 394 (393 plus one for each of its 1 line feeds)"},
     {{0, "Qu\nll"}, {1, "Ann Sysop"}}},
};

TEST_F(ReadRecord, ADamagedFileIsReadWithAWarningNamingTheFileAndTheField) {
  std::string good = make({board("Local HUB", "Quill Central")});
  for (const damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    application app = readrecord("APP.TXT", d.make(good));
    EXPECT_TRUE(app.refused.empty()) << app.refused;
    // The count must match exactly, so an unexpected warning fails too, and an empty list means
    // that none may be given. Stopping here also keeps the loop below within app.warnings.
    ASSERT_EQ(app.warnings.size(), d.warnings.size());
    for (std::size_t i = 0; i < d.warnings.size(); ++i)
      EXPECT_NE(app.warnings[i].find(d.warnings[i]), std::string::npos) << app.warnings[i];
    for (const auto& [field, text] : d.answers) EXPECT_EQ(app.answers[field], text) << infofields[field].name;
  }
}

TEST_F(ReadRecord, AFileWithoutAnyTerminatorOrEmptyIsNotAnApplication) {
  // In the last case the zeros begin at byte 393, just past the record, so they terminate no
  // field.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not an application: the file is empty"},
      {"Dear HUB,\r\nplease let me in.\r\n", "not an application: no field holds a terminating zero byte"},
      {std::string(393, 'x') + std::string(10, '\0'), "not an application: no field holds a terminating zero byte"},
  };
  for (const auto& [bytes, why] : cases) {
    application app = readrecord("x", bytes);
    EXPECT_EQ(app.refused, why);
    EXPECT_TRUE(app.warnings.empty());
  }
  // The counterpart: a single zero in the record's last byte is enough for the file not to be
  // refused.
  EXPECT_TRUE(readrecord("x", std::string(392, 'x') + '\0').refused.empty());
}

TEST_F(ReadRecord, ControlCharactersAndBrokenUtf8InTheFileNameAreMadeSafeInWarnings) {
  std::string good = make({board("Regional HUB")});
  // The last byte is cut off so that there is a warning to carry the name.
  application app = readrecord("evil\x1B]0;x\a\xFF.txt", good.substr(0, 393 - 1));
  ASSERT_FALSE(app.warnings.empty());
  // The 23 bytes are 4 for "evil", 4 for the escaped \x1B, 4 for "]0;x", 4 for the escaped \x07, 3
  // for U+FFFD in UTF-8 and 4 for ".txt".
  EXPECT_EQ(app.warnings[0].substr(0, 23), "evil\\x1B]0;x\\x07\uFFFD.txt");
  // Only the warning's text is changed; the name itself keeps its raw bytes.
  EXPECT_EQ(app.name, "evil\x1B]0;x\a\xFF.txt");
}

}  // namespace
