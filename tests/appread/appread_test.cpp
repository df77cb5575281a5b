#include <cstdlib>

#include "tests/appread/uploads.h"
#include "tests/support/exit_status.h"

namespace {

class AppRead : public Uploads {
 protected:
  struct result {
    int status;
    std::string out, err;
  };

  // The built appread with the given arguments, in the scratch directory.
  static result appread(const std::string& args, const std::string& to = "out.txt") {
    std::string command = std::string(APPREAD_BINARY) + " " + args + " >" + to + " 2>err.txt";
    int status = exit_status(std::system(command.c_str()));
    EXPECT_GE(status, 0) << command;
    return {status, contents("out.txt"), contents("err.txt")};
  }

  // The rows of an RFC 4180 text, each a list of its values.
  static std::vector<std::vector<std::string>> csvrows(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && c == ',') {
        rows.back().emplace_back();
      } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        rows.emplace_back(1);
        ++i;
      } else {
        rows.back().back() += c;
      }
    }
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();  // after the last row's end
    return rows;
  }

  // A record with what makes reading it hard: tails of a rejected pass,
  // commas, a line feed and code page 437 letters in the answers.
  static answers hard() {
    answers a = board("Node", "Quill, \"Central\"");
    a[0] = "The Board, Inc.";
    a[1] = "J\x81rgen M\x94ller";
    a[4] = "Line\nFeed";
    a[14] = "FidoNet, QuillMesh";
    return a;
  }
  static answers rejected() {
    answers a = board("Local HUB", "A Much Longer HUB Name Than It");
    a[0] = "A Board Name Of Thirty Letters";
    return a;
  }
};

TEST_F(AppRead, AnApplicationMakesTheRoundTripInEachFormat) {
  make({rejected(), hard()});
  answers typed = hard();

  result text = appread("APP.TXT");
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  for (const char* line : {"                File: APP.TXT\n", "            BBS Name: The Board, Inc.\n",
                           "          Sysop Name: J\u00FCrgen M\u00F6ller\n", "                City: Line\\nFeed\n",
                           "Other NET's you ECHO: FidoNet, QuillMesh\n", "            HUB type: Node\n",
                           "  Receives mail from: Quill, \"Central\"\n"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line;

  result csv = appread("--format csv APP.TXT");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.err, "");
  auto rows = csvrows(csv.out);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), kFields + 1);
  ASSERT_EQ(rows[1].size(), kFields + 1);
  EXPECT_EQ(rows[0][0], "File");
  EXPECT_EQ(rows[1][0], "APP.TXT");
  for (std::size_t i = 0; i < kFields; ++i) {
    EXPECT_EQ(rows[0][i + 1], infofields[i].name);
    EXPECT_EQ(rows[1][i + 1], toutf8(typed[i])) << infofields[i].name;
  }

  result json = appread("--format=json APP.TXT");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "");
  for (const char* member : {"\"File\": \"APP.TXT\",", "\"BBSName\": \"The Board, Inc.\",",
                             "\"Sysop\": \"J\u00FCrgen M\u00F6ller\",", "\"City\": \"Line\\nFeed\",",
                             "\"HUBrec\": \"Quill, \\\"Central\\\"\",", "\"HUB\": \"Node\"\n"})
    EXPECT_NE(json.out.find(member), std::string::npos) << member;
  EXPECT_EQ(json.out.front(), '[');
}

TEST_F(AppRead, TheExitStatusTellsWhetherEveryFileWasRead) {
  std::string good = make({board("Node", "Hub")});
  save("long.txt", good + "junk");
  save("-dash.txt", good);
  zipup("up.zip", {{"APP.TXT", good}});
  zipup("none.zip", {{"README", "hello"}});
  save("letter.txt", "Dear HUB,\r\n");
  struct expected {
    std::string args;
    int status;
    std::vector<std::string> out, err;  // parts of each
  };
  const expected cases[] = {
      {"APP.TXT up.zip", 0, {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"}, {}},
      {"long.txt", 0, {"File: long.txt\n"}, {"appread: long.txt: the file is 397 bytes long, not 393"}},
      {"missing.txt APP.TXT none.zip letter.txt up.zip",
       1,
       {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"},
       {"appread: missing.txt: cannot be read: No such file or directory\n",
        "appread: none.zip: not an application: no APP.TXT in the archive\n",
        "appread: letter.txt: not an application: no field holds a terminating zero byte\n"}},
      {"-- -dash.txt", 0, {"File: -dash.txt\n"}, {}},
      {"", 2, {}, {"appread: no file given\nTry 'appread --help'.\n"}},
      {"--format xml APP.TXT", 2, {}, {"appread: unknown format 'xml': text, csv or json\n"}},
      {"APP.TXT --format", 2, {}, {"appread: --format needs text, csv or json\n"}},
      {"--bogus APP.TXT", 2, {}, {"appread: unknown option '--bogus'\n"}},
      {"--help", 0, {"Usage: appread [--format text|csv|json] FILE...\n", "Exit status: 0"}, {}},
      {"--version", 0, {"appread (QuillMesh Application Generator) 1.0\n"}, {}},
  };
  for (const expected& e : cases) {
    SCOPED_TRACE(e.args);
    result r = appread(e.args);
    EXPECT_EQ(r.status, e.status);
    for (const std::string& part : e.out) EXPECT_NE(r.out.find(part), std::string::npos) << part << r.out;
    for (const std::string& part : e.err) EXPECT_NE(r.err.find(part), std::string::npos) << part << r.err;
    if (e.err.empty()) {
      EXPECT_EQ(r.err, "");
    }
    if (e.status == 2) {
      EXPECT_EQ(r.out, "");
    }
  }
}

}  // namespace
