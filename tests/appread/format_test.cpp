#include "tests/appread/uploads.h"

namespace {

using Format = Uploads;

// An answer as typed, and how each format shows it.
struct shown {
  const char* what;
  std::string typed, text, csv, json;
};

const shown kShown[] = {
    {"plain", "FidoNet", "FidoNet", "FidoNet", "\"FidoNet\""},
    {"empty", "", "", "", "\"\""},
    {"commas", "Fido, Quill", "Fido, Quill", "\"Fido, Quill\"", "\"Fido, Quill\""},
    {"a delimiter of its own", "Fido,", "Fido,", "\"Fido,\"", "\"Fido,\""},
    {"double quotes", "say \"hi\"", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \\\"hi\\\"\""},
    {"a line feed", "a\nb", "a\\nb", "\"a\nb\"", "\"a\\nb\""},
    {"a carriage return", "a\rb", "a\\rb", "\"a\rb\"", "\"a\\rb\""},
    {"a tab", "a\tb", "a\\tb", "a\tb", "\"a\\tb\""},
    {"a backslash", "C:\\BBS", "C:\\\\BBS", "C:\\BBS", "\"C:\\\\BBS\""},
    {"an escape sequence", "x\x1B[2J\a", "x\\x1B[2J\\x07", "x\x1B[2J\a", "\"x\\u001B[2J\\u0007\""},
    {"DEL", "\x7F", "\\x7F", "\x7F", "\"\x7F\""},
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
    typed[14] = s.typed;
    // after a rejected pass, so that tails of longer answers lie behind the terminators
    std::string file = make({board("Local HUB", std::string(30, 'T')), typed});
    std::vector<application> apps{readrecord("APP.TXT", file)};
    ASSERT_TRUE(apps[0].warnings.empty()) << apps[0].warnings.front();
    EXPECT_NE(formattext(apps).find("\nOther NET's you ECHO: " + s.text + "\n            HUB type: Node\n"),
              std::string::npos);
    EXPECT_NE(formatcsv(apps).find(",217-555-0102,14400,24 hours,Wildcat,FrontDoor," + s.csv + ",Hub,Node\r\n"),
              std::string::npos);
    EXPECT_NE(formatjson(apps).find(",\n    \"NetsEcho\": " + s.json + ",\n    \"HUBrec\": \"Hub\",\n"),
              std::string::npos);
  }
}

TEST_F(Format, TextIsOneLabelledBlockAFileWithTheHubNameAfterTheHubType) {
  make({board("Local HUB", "Quill Central")}, "A.TXT");
  make({board("Regional HUB")}, "B.TXT");
  std::vector<application> apps{readrecord("A.TXT", contents("A.TXT")), readrecord("dir/B.TXT", contents("B.TXT"))};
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
  EXPECT_EQ(formattext(apps),
            block("A.TXT", "Local HUB", "Quill Central") + "\n" + block("dir/B.TXT", "Regional HUB", ""));
  EXPECT_EQ(formattext({}), "");
}

TEST_F(Format, CsvHasAHeaderRowOfTheFieldNamesAndARowAFile) {
  make({board("Node", "Hub, \"Quill\"")});
  std::vector<application> apps{readrecord("up, 1.txt", contents("APP.TXT")), readrecord("2.txt", contents("APP.TXT"))};
  const std::string header =
      "File,BBSName,Sysop,CoSysop,Address,City,State,Zip,PhoneNum,FaxNum,BBSNum,ModemSpeed,Hours,"
      "BBSSoft,MailSoft,NetsEcho,HUBrec,HUB\r\n";
  const std::string row =
      ",Quill BBS,Ann Sysop,Bob Cosysop,1 Main St,Springfield,IL,62701,217-555-0100,217-555-0101,"
      "217-555-0102,14400,24 hours,Wildcat,FrontDoor,FidoNet,\"Hub, \"\"Quill\"\"\",Node\r\n";
  EXPECT_EQ(formatcsv(apps), header + "\"up, 1.txt\"" + row + "2.txt" + row);
  EXPECT_EQ(formatcsv({}), header);
}

TEST_F(Format, JsonIsAnArrayOfOneObjectAFile) {
  make({board("Regional HUB")});
  application app = readrecord("a\"b.txt", contents("APP.TXT"));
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
  EXPECT_EQ(formatjson({app}), "[\n" + object + "\n]\n");
  EXPECT_EQ(formatjson({app, app}), "[\n" + object + ",\n" + object + "\n]\n");
  EXPECT_EQ(formatjson({}), "[\n]\n");
}

}  // namespace
