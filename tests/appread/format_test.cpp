/*
 * Checks how application records are written out as text, CSV and JSON. The tests build answer
 * files with make, which also saves them in the scratch directory, turn their bytes into records
 * with readrecord, and compare what listed gives with strings spelled out here. The name handed to
 * readrecord is the one the output shows, so it need not be the name of a saved file. The last
 * test skips the records and gives bytes straight to validutf8.
 */
#include "tests/appread/uploads.h"

namespace {

using Format = Uploads;

// An answer as typed, and how each format shows it.
struct shown {
  const char* what;
  // csv and json hold the whole cell or string with the quotes around it, so the test can set them
  // between their neighbours as they are.
  std::string typed, text, csv, json;
};

// CSV keeps a line feed raw inside a quoted cell, but shows a tab or a carriage return as a
// backslash escape, as text does. A typed backslash is doubled in all three formats, which keeps a
// typed \t apart from a real tab.
const shown kShown[] = {
    {"plain", "FidoNet", "FidoNet", "FidoNet", "\"FidoNet\""},
    {"empty", "", "", "", "\"\""},
    {"commas", "Fido, Quill", "Fido, Quill", "\"Fido, Quill\"", "\"Fido, Quill\""},
    {"a delimiter of its own", "Fido,", "Fido,", "\"Fido,\"", "\"Fido,\""},
    {"double quotes", "say \"hi\"", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \\\"hi\\\"\""},
    {"a line feed", "a\nb", "a\\nb", "\"a\nb\"", "\"a\\nb\""},
    {"a carriage return", "a\rb", "a\\rb", "a\\rb", "\"a\\rb\""},
    {"a tab", "a\tb", "a\\tb", "a\\tb", "\"a\\tb\""},
    {"a backslash", "C:\\BBS", "C:\\\\BBS", "C:\\\\BBS", "\"C:\\\\BBS\""},
    {"an escape sequence", "x\x1B[2J\a", "x\\x1B[2J\\x07", "x\\x1B[2J\\x07", "\"x\\u001B[2J\\u0007\""},
    {"other control bytes", std::string("\x01\x02\x08\x0B\x0C\x0E\x1F", 7), "\\x01\\x02\\x08\\x0B\\x0C\\x0E\\x1F",
     "\\x01\\x02\\x08\\x0B\\x0C\\x0E\\x1F", "\"\\u0001\\u0002\\b\\u000B\\f\\u000E\\u001F\""},
    {"DEL", "\x7F", "\\x7F", "\\x7F", "\"\\u007F\""},
    {"code page 437", "J\x81rgen \xE1\xE6\xF9\xFA\xFF\x9E\xC9\xCD\xBB",
     "J\u00FCrgen \u00DF\u00B5\u2219\u00B7\u00A0\u20A7\u2554\u2550\u2557",
     "J\u00FCrgen \u00DF\u00B5\u2219\u00B7\u00A0\u20A7\u2554\u2550\u2557",
     "\"J\u00FCrgen \u00DF\u00B5\u2219\u00B7\u00A0\u20A7\u2554\u2550\u2557\""},
};

// Each answer in the field NetsEcho of an answer file that appgen's own code wrote.
TEST_F(Format, EachFormatShowsAnAnswerByItsOwnRules) {
  for (const shown& s : kShown) {
    SCOPED_TRACE(s.what);
    answers typed = board("Node", "Hub");
    // Index 14 is NetsEcho, counting the fields from BBSName as 0 in the order of the CSV header
    // without File.
    typed[14] = s.typed;
    // after a rejected pass, so that tails of longer answers lie behind the terminators
    std::string file = make({board("Local HUB", std::string(30, 'T')), typed});
    std::vector<application> apps{readrecord("APP.TXT", file)};
    ASSERT_TRUE(apps[0].warnings.empty()) << apps[0].warnings.front();
    // The line feed before the label and the HUB type line after it pin the whole answer: anything
    // added or lost at either end fails the search.
    EXPECT_NE(listed(format::text, apps).find("\nOther NET's you ECHO: " + s.text + "\n            HUB type: Node\n"),
              std::string::npos);
    // CSV keeps the record's order, HUB name before HUB type, where text shows the type first. The
    // commas case gives FrontDoor,"Fido, Quill",Hub,Node.
    EXPECT_NE(listed(format::csv, apps).find(",217-555-0102,14400,24 hours,Wildcat,FrontDoor," + s.csv + ",Hub,Node\r\n"),
              std::string::npos);
    EXPECT_NE(listed(format::json, apps).find(",\n    \"NetsEcho\": " + s.json + ",\n    \"HUBrec\": \"Hub\",\n"),
              std::string::npos);
  }
}

TEST_F(Format, TextIsOneLabelledBlockAFileWithTheHubNameAfterTheHubType) {
  make({board("Local HUB", "Quill Central")}, "A.TXT");
  make({board("Regional HUB")}, "B.TXT");
  // The second record takes its bytes from B.TXT and only its shown name from dir/B.TXT; no such
  // folder is needed.
  std::vector<application> apps{readrecord("A.TXT", files::read("A.TXT")), readrecord("dir/B.TXT", files::read("B.TXT"))};
  // Labels are aligned right to 20 characters, the length of "Other NET's you ECHO", so each
  // answer starts after 22.
  auto block = [](const std::string& file, const std::string& hub, const std::string& hubrec) {
    return "                File: " + file + "\n"
           "            BBS Name: Quill BBS\n"
           "          Sysop Name: Ann Sysop\n"
           "       Co-Sysop Name: Bob Cosysop\n"
           "         BBS Address: 1 Main St\n"
           "                City: Springfield\n"
           "               State: IL\n"
           "             Zipcode: 62701\n"
           "  Voice Phone Number: 217-555-0100\n"
           "          Fax Number: 217-555-0101\n"
           "  Primary BBS Number: 217-555-0102\n"
           "         Modem Speed: 14400\n"
           "           BBS Hours: 24 hours\n"
           "        BBS Software: Wildcat\n"
           "         Mail Tosser: FrontDoor\n"
           "Other NET's you ECHO: FidoNet\n"
           "            HUB type: " + hub + "\n"
           "  Receives mail from: " + hubrec + "\n";
  };
  // One empty line parts the blocks and none follows the last. An empty HUB name still gets its
  // line, ending in the space after the colon.
  EXPECT_EQ(listed(format::text, apps),
            block("A.TXT", "Local HUB", "Quill Central") + "\n" + block("dir/B.TXT", "Regional HUB", ""));
  EXPECT_EQ(listed(format::text, {}), "");
}

TEST_F(Format, CsvHasAHeaderRowOfTheFieldNamesAndARowAFile) {
  make({board("Node", "Hub, \"Quill\"")});
  std::vector<application> apps{readrecord("up, 1.txt", files::read("APP.TXT")), readrecord("2.txt", files::read("APP.TXT"))};
  const std::string header =
      "File,BBSName,Sysop,CoSysop,Address,City,State,Zip,PhoneNum,FaxNum,BBSNum,ModemSpeed,Hours,"
      "BBSSoft,MailSoft,NetsEcho,HUBrec,HUB\r\n";
  // Begins with the comma after the File cell, so either name can be put before it. Both records
  // come from the same bytes and differ in that cell alone.
  const std::string row =
      ",Quill BBS,Ann Sysop,Bob Cosysop,1 Main St,Springfield,IL,62701,217-555-0100,217-555-0101,"
      "217-555-0102,14400,24 hours,Wildcat,FrontDoor,FidoNet,\"Hub, \"\"Quill\"\"\",Node\r\n";
  EXPECT_EQ(listed(format::csv, apps), header + "\"up, 1.txt\"" + row + "2.txt" + row);
  EXPECT_EQ(listed(format::csv, {}), header);
}

TEST_F(Format, JsonIsAnArrayOfOneObjectAFile) {
  make({board("Regional HUB")});
  application app = readrecord("a\"b.txt", files::read("APP.TXT"));
  const std::string object =
      "  {\n"
      "    \"File\": \"a\\\"b.txt\",\n"
      "    \"BBSName\": \"Quill BBS\",\n"
      "    \"Sysop\": \"Ann Sysop\",\n"
      "    \"CoSysop\": \"Bob Cosysop\",\n"
      "    \"Address\": \"1 Main St\",\n"
      "    \"City\": \"Springfield\",\n"
      "    \"State\": \"IL\",\n"
      "    \"Zip\": \"62701\",\n"
      "    \"PhoneNum\": \"217-555-0100\",\n"
      "    \"FaxNum\": \"217-555-0101\",\n"
      "    \"BBSNum\": \"217-555-0102\",\n"
      "    \"ModemSpeed\": \"14400\",\n"
      "    \"Hours\": \"24 hours\",\n"
      "    \"BBSSoft\": \"Wildcat\",\n"
      "    \"MailSoft\": \"FrontDoor\",\n"
      "    \"NetsEcho\": \"FidoNet\",\n"
      "    \"HUBrec\": \"\",\n"
      "    \"HUB\": \"Regional HUB\"\n"
      "  }";
  EXPECT_EQ(listed(format::json, {app}), "[\n" + object + "\n]\n");
  // The comma belongs between objects: one follows the first and none the last, which JSON would
  // not allow.
  EXPECT_EQ(listed(format::json, {app, app}), "[\n" + object + ",\n" + object + "\n]\n");
  EXPECT_EQ(listed(format::json, {}), "[\n]\n");
}

// What a spreadsheet takes for a formula gets a single quote before it in
// CSV, unless raw; the other formats show the answer as it is.
TEST_F(Format, CsvPutsAQuoteBeforeAFormulaUnlessRaw) {
  struct cell {
    std::string typed, csv, raw;
  };
  // Only the first character typed decides: a=b and a space before =1 stay as they are. The single
  // quote goes inside the CSV quotes, so =1,2 becomes "'=1,2". A typed tab gets it too, although
  // it is shown as a backslash and a t.
  const cell cells[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "\"=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1", "+1"},
      {"-1", "'-1", "-1"},
      {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
      {"\tx", "'\\tx", "\\tx"},
      {"\rx", "'\\rx", "\\rx"},
      {"=1,2", "\"'=1,2\"", "\"=1,2\""},
      {"a=b", "a=b", "a=b"},
      {" =1", " =1", " =1"},
  };
  for (const cell& c : cells) {
    SCOPED_TRACE(c.typed);
    answers typed = board("Node", "Hub");
    typed[0] = c.typed;
    // The file name starts with = as well, so the File column is held to the same rule as the
    // answers.
    std::vector<application> apps{readrecord("=up.txt", make({typed}))};
    auto row = [](const std::string& name, const std::string& first) { return "\r\n" + name + "," + first + ",Ann Sysop,"; };
    EXPECT_NE(listed(format::csv, apps).find(row("'=up.txt", c.csv)), std::string::npos) << listed(format::csv, apps);
    // The third argument asks for raw output: the single quote goes, but the quoting that CSV
    // itself needs stays.
    EXPECT_NE(listed(format::csv, apps, true).find(row("=up.txt", c.raw)), std::string::npos);
    EXPECT_NE(listed(format::text, apps).find("            BBS Name: " + escape(c.typed) + "\n"), std::string::npos);
  }
}

// A file name is a stranger's text too: its control bytes are escaped as
// each format escapes an answer's, and what is not UTF-8 becomes U+FFFD.
TEST_F(Format, FileNamesAreShownAsSafelyAsAnswers) {
  struct name {
    std::string given, text, csv, json;
  };
  const name names[] = {
      {"a\x1B]0;owned\a.txt", "a\\x1B]0;owned\\x07.txt", "a\\x1B]0;owned\\x07.txt", "a\\u001B]0;owned\\u0007.txt"},
      {"line\nfeed", "line\\nfeed", "\"line\nfeed\"", "line\\nfeed"},
      {"tab\tcr\r\x7F", "tab\\tcr\\r\\x7F", "tab\\tcr\\r\\x7F", "tab\\tcr\\r\\u007F"},
      {"caf\xC3\xA9.zip:APP.TXT", "caf\u00E9.zip:APP.TXT", "caf\u00E9.zip:APP.TXT", "caf\u00E9.zip:APP.TXT"},
      {"caf\xE9 \xFF\xC3.txt", "caf\uFFFD \uFFFD\uFFFD.txt", "caf\uFFFD \uFFFD\uFFFD.txt", "caf\uFFFD \uFFFD\uFFFD.txt"},
      {"csi\xC2\x9B" "31m\xC2\xA0.txt", "csi\\xC2\\x9B31m\u00A0.txt", "csi\\xC2\\x9B31m\u00A0.txt", "csi\\u009B31m\u00A0.txt"},
      {"back\\slash\"", "back\\\\slash\"", "\"back\\\\slash\"\"\"", "back\\\\slash\\\""},
  };
  std::string file = make({board("Regional HUB")});
  for (const name& n : names) {
    SCOPED_TRACE(n.text);
    std::vector<application> apps{readrecord(n.given, file)};
    // 23 is the 22 characters up to the name plus the line feed after it.
    EXPECT_EQ(listed(format::text, apps).substr(0, 23 + n.text.size()), "                File: " + n.text + "\n");
    // With no records listed gives the header row alone, so its length is where the first row
    // starts.
    EXPECT_EQ(listed(format::csv, apps).substr(listed(format::csv, {}).size(), n.csv.size() + 1), n.csv + ",");
    EXPECT_NE(listed(format::json, apps).find("\"File\": \"" + n.json + "\",\n"), std::string::npos);
  }
}

TEST_F(Format, BytesThatAreNotUtf8BecomeOneReplacementEach) {
  // Bytes that begin a valid sequence but break off share one replacement: E2 82 before b gives
  // one. A byte that cannot follow the one before it ends the sequence at once: 80 may not come
  // after E0, so E0 80 AF gives three.
  const std::pair<std::string, std::string> cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\u00E9 \u20AC \U0001F600 \U0010FFFF"},
      {"\x80", "\uFFFD"},                                    // a continuation byte alone
      {"a\xE2\x82" "b", "a\uFFFDb"},                            // a sequence cut short: one replacement
      {"\xF0\x9F\x98", "\uFFFD"},                           // cut short by the end
      {"\xC0\xAF", "\uFFFD\uFFFD"},                         // an overlong slash
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},             // an overlong slash in three bytes
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},             // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // no sequence of five: each byte alone
      {"\xFE\xFF", "\uFFFD\uFFFD"},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(validutf8(bytes), utf8) << escape(bytes);
}

}  // namespace
