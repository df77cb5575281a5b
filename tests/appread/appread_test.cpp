/*
 * Runs the built appread through the shell and checks its exit status, standard output and
 * standard error. The first test writes one application with awkward answers and reads it back as
 * text, CSV and JSON, comparing each with what was typed. The second prepares good, damaged and
 * foreign files in the scratch directory, then works through a table of command lines. There,
 * status 0 stands for success, 1 for a file that is not a whole application, and 2 for a wrong
 * command line.
 */
#include <filesystem>

#include "tests/appread/appread_test.h"

namespace {

TEST_F(AppRead, AnApplicationMakesTheRoundTripInEachFormat) {
  // The rejected pass comes first and has longer answers, so its leftovers can lie behind the
  // shorter final ones; only the hard() answers may come out.
  make({rejected(), hard()});
  answers typed = hard();

  result text = appread("APP.TXT");
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  // Labels are right-aligned so that the colon follows 20 characters. The line feed inside City
  // must appear as a backslash and n, keeping one answer to one line, and code page 437 bytes come
  // out as UTF-8: 0x81 as U+00FC, 0x94 as U+00F6.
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
  // One column more than the fields, for the file name in front; hence the i + 1 below. The sizes
  // are asserted because indexing a short row would be undefined.
  ASSERT_EQ(rows[0].size(), kFields + 1);
  ASSERT_EQ(rows[1].size(), kFields + 1);
  EXPECT_EQ(rows[0][0], "File");
  EXPECT_EQ(rows[1][0], "APP.TXT");
  for (std::size_t i = 0; i < kFields; ++i) {
    EXPECT_EQ(rows[0][i + 1], infofields[i].name);
    // Unlike the text format, CSV keeps City's line feed as it is, inside a quoted value.
    EXPECT_EQ(rows[1][i + 1], toutf8(typed[i])) << infofields[i].name;
  }

  result json = appread("--format=json APP.TXT");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "");
  // HUB is matched with a line feed and no comma after it, which pins it as the last member of its
  // object.
  for (const char* member : {"\"File\": \"APP.TXT\",", "\"BBSName\": \"The Board, Inc.\",",
                             "\"Sysop\": \"J\u00FCrgen M\u00F6ller\",", "\"City\": \"Line\\nFeed\",",
                             "\"HUBrec\": \"Quill, \\\"Central\\\"\",", "\"HUB\": \"Node\"\n"})
    EXPECT_NE(json.out.find(member), std::string::npos) << member;
  EXPECT_EQ(json.out.front(), '[');
}

TEST_F(AppRead, TheExitStatusTellsWhetherEveryFileIsAWholeValidApplication) {
  std::string good = make({board("Node", "Hub")});
  // Four extra bytes make 397 instead of 393; the record is still printed, but the status is 1.
  save("long.txt", good + "junk");
  // HUB takes the last 14 of the 393 bytes, from offset 379, so a cut at 200 loses it entirely.
  save("short.txt", good.substr(0, 200));
  save("-dash.txt", good);
  zipup("up.zip", {{"APP.TXT", good}});
  zipup("none.zip", {{"README", "hello"}});
  save("letter.txt", "Dear HUB,\r\n");
  std::filesystem::create_directory("dir");
  // For status 2, expect_runs compares the whole of standard error, so this text must match to the
  // byte.
  const std::string try_help = "Try 'appread --help' for more information.\n";
  // Each row holds the arguments, the status, and parts to be found in the output and the errors.
  // An empty error list demands a silent standard error. A bad file among good ones gives status 1
  // without stopping the others from being printed.
  expect_runs({
      {"APP.TXT up.zip", 0, {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"}, {}},
      {"long.txt", 1, {"File: long.txt\n"}, {"appread: long.txt: the file is 397 bytes long, not 393"}},
      {"short.txt APP.TXT",
       1,
       {"File: short.txt\n", "File: APP.TXT\n"},
       {"appread: short.txt: the file is 200 bytes long, not 393", "appread: short.txt: field HUB: missing"}},
      {"missing.txt APP.TXT none.zip letter.txt dir up.zip",
       1,
       {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"},
       {"appread: missing.txt: cannot be read: No such file or directory\n",
        "appread: none.zip: not an application: no APP.TXT in the archive\n",
        "appread: letter.txt: not an application: no field holds a terminating zero byte\n",
        "appread: dir: not read: a directory, not a file\n"}},
      {"-- -dash.txt", 0, {"File: -dash.txt\n"}, {}},
      {"- <APP.TXT", 0, {"File: -\n", "HUB type: Node\n"}, {}},
      {"- <up.zip", 0, {"File: -:APP.TXT\n"}, {}},
      {"--csv-raw --format csv APP.TXT", 0, {"File,BBSName,", "\r\nAPP.TXT,Quill BBS,"}, {}},
      {"", 2, {}, {"appread: no file given\n" + try_help}},
      {"--format xml APP.TXT", 2, {}, {"appread: unknown format 'xml': text, csv or json\n" + try_help}},
      {"APP.TXT --format", 2, {}, {"appread: option '--format' requires an argument\n" + try_help}},
      {"--format=csv --csv-raw APP.TXT", 0, {"\r\nAPP.TXT,Quill BBS,"}, {}},
      // The last --format given wins, as with every option of GNU programs.
      {"--format json --format csv APP.TXT", 0, {"File,BBSName,"}, {}},
      {"--format csv --format=text APP.TXT", 0, {"File: APP.TXT\n"}, {}},
      {"--csv-raw APP.TXT", 2, {}, {"appread: --csv-raw needs --format csv\n" + try_help}},
      {"--format json --csv-raw APP.TXT", 2, {}, {"appread: --csv-raw needs --format csv\n" + try_help}},
      {"--form=csv APP.TXT", 2, {}, {"appread: unrecognized option '--form=csv'\n" + try_help}},
      {"--help --bogus", 2, {}, {"appread: unrecognized option '--bogus'\n" + try_help}},
      {"--csv-raw --help", 2, {}, {"appread: --csv-raw needs --format csv\n" + try_help}},
      {"--help APP.TXT", 0, {"Usage: appread "}, {}},
      {"--bogus APP.TXT", 2, {}, {"appread: unrecognized option '--bogus'\n" + try_help}},
      {"APP.TXT --x=1", 2, {}, {"appread: unrecognized option '--x=1'\n" + try_help}},
      {"-x APP.TXT", 2, {}, {"appread: invalid option -- 'x'\n" + try_help}},
      {"--help", 0, {"Usage: appread [OPTION]... FILE...\n", "Exit status: 0"}, {}},
      {"--version", 0, {"appread (QuillMesh Application Generator) ", "\nThere is NO WARRANTY"}, {}},
  });
}

}  // namespace
