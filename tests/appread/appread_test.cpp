#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "tests/appread/uploads.h"

namespace {

class AppRead : public Uploads {
 protected:
  struct result {
    int status;
    std::string out, err;
  };

  // The built appread with the given arguments, in the scratch directory;
  // before is the start of a pipeline into it.
  static result appread(const std::string& args, const std::string& to = "out.txt", const std::string& before = "") {
    std::string command = before + APPREAD_BINARY + " " + args + " >" + to + " 2>err.txt";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return {WEXITSTATUS(raw), contents("out.txt"), contents("err.txt")};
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

TEST_F(AppRead, TheExitStatusTellsWhetherEveryFileIsAWholeValidApplication) {
  std::string good = make({board("Node", "Hub")});
  save("long.txt", good + "junk");
  save("short.txt", good.substr(0, 200));
  save("-dash.txt", good);
  save("e\x1B[2J\xFF.txt", good);
  zipup("up.zip", {{"APP.TXT", good}});
  zipup("none.zip", {{"README", "hello"}});
  save("letter.txt", "Dear HUB,\r\n");
  std::filesystem::create_directory("dir");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const std::string try_help = "Try 'appread --help' for more information.\n";
  struct expected {
    std::string args;
    int status;
    std::vector<std::string> out, err;  // parts of each; for a wrong command line err is all of it
  };
  const expected cases[] = {
      {"APP.TXT up.zip", 0, {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"}, {}},
      {"long.txt", 1, {"File: long.txt\n"}, {"appread: long.txt: the file is 397 bytes long, not 393"}},
      {"short.txt APP.TXT",
       1,
       {"File: short.txt\n", "File: APP.TXT\n"},
       {"appread: short.txt: the file is 200 bytes long, not 393", "appread: short.txt: field HUB: missing"}},
      {"missing.txt APP.TXT none.zip letter.txt dir fifo up.zip",
       1,
       {"File: APP.TXT\n", "File: up.zip:APP.TXT\n"},
       {"appread: missing.txt: cannot be read: No such file or directory\n",
        "appread: none.zip: not an application: no APP.TXT in the archive\n",
        "appread: letter.txt: not an application: no field holds a terminating zero byte\n",
        "appread: dir: not read: a directory, not a file\n", "appread: fifo: not read: a FIFO, not a file\n"}},
      {"-- -dash.txt", 0, {"File: -dash.txt\n"}, {}},
      {"'e\x1B[2J\xFF.txt'", 0, {"File: e\\x1B[2J\uFFFD.txt\n"}, {}},
      {"- <APP.TXT", 0, {"File: -\n", "HUB type: Node\n"}, {}},
      {"- <up.zip", 0, {"File: -:APP.TXT\n"}, {}},
      {"--csv-raw --format csv APP.TXT", 0, {"File,BBSName,", "\r\nAPP.TXT,Quill BBS,"}, {}},
      {"", 2, {}, {"appread: no file given\n" + try_help}},
      {"--format xml APP.TXT", 2, {}, {"appread: unknown format 'xml': text, csv or json\n" + try_help}},
      {"APP.TXT --format", 2, {}, {"appread: --format needs text, csv or json\n" + try_help}},
      {"--bogus APP.TXT", 2, {}, {"appread: unrecognized option '--bogus'\n" + try_help}},
      {"APP.TXT --x=1", 2, {}, {"appread: unrecognized option '--x=1'\n" + try_help}},
      {"-x APP.TXT", 2, {}, {"appread: invalid option -- 'x'\n" + try_help}},
      {"--help", 0, {"Usage: appread [--format text|csv|json] [--csv-raw] FILE...\n", "Exit status: 0"}, {}},
      {"--version", 0, {"appread (QuillMesh Application Generator) 1.0\n"}, {}},
  };
  for (const expected& e : cases) {
    SCOPED_TRACE(e.args);
    result r = appread(e.args);
    EXPECT_EQ(r.status, e.status);
    for (const std::string& part : e.out) EXPECT_NE(r.out.find(part), std::string::npos) << part << r.out;
    for (const std::string& part : e.err) EXPECT_NE(r.err.find(part), std::string::npos) << part << r.err;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
    if (e.err.empty()) {
      EXPECT_EQ(r.err, "");
    }
    if (e.status == 2) {
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, e.err[0]);
    }
  }
}

TEST_F(AppRead, AnArchiveOnAPipeIsRefusedAndAnAnswerFileOnAPipeIsRead) {
  std::string good = make({board("Node", "Hub")});
  zipup("up.zip", {{"APP.TXT", good}});
  result file = appread("-", "out.txt", "cat APP.TXT | ");
  EXPECT_EQ(file.status, 0);
  EXPECT_NE(file.out.find("File: -\n"), std::string::npos);
  EXPECT_EQ(file.err, "");
  result zip = appread("- APP.TXT", "out.txt", "cat up.zip | ");
  EXPECT_EQ(zip.status, 1);
  EXPECT_EQ(zip.err, "appread: -: a ZIP archive is read from a file, not from a pipe or a terminal\n");
  EXPECT_NE(zip.out.find("File: APP.TXT\n"), std::string::npos);
}

// The output of the files read so far is out while the reader still waits
// for the last one, standard input: nothing is held back for the end.
TEST_F(AppRead, EachFileIsShownWithoutWaitingForTheLast) {
  std::string good = make({board("Node", "Hub")});
  std::vector<std::string> args{APPREAD_BINARY};
  for (int i = 0; i < 400; ++i) {  // some 240 kB of text
    args.push_back("f" + std::to_string(i) + ".txt");
    save(args.back(), good);
  }
  args.push_back("-");
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::string shown;
  auto read_until = [&](const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char piece[4096];
    while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{out[0], POLLIN, 0};
      if (::poll(&ready, 1, 100) != 1) continue;
      ssize_t n = ::read(out[0], piece, sizeof piece);
      if (n <= 0) break;
      shown.append(piece, static_cast<std::size_t>(n));
    }
    return shown.find(text) != std::string::npos;
  };
  EXPECT_TRUE(read_until("File: f200.txt\n")) << shown.size() << " bytes shown";
  EXPECT_EQ(shown.find("File: -\n"), std::string::npos);
  ASSERT_EQ(::write(in[1], good.data(), good.size()), static_cast<ssize_t>(good.size()));
  ::close(in[1]);
  EXPECT_TRUE(read_until("File: -\n"));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(AppRead, HelpAndVersionThatCannotBeWrittenAreAFailure) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    result r = appread(option, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "appread: cannot write the output: No space left on device\n");
  }
}

TEST_F(AppRead, OutputThatCannotBeWrittenIsAFailure) {
  make({board("Node", "Hub")});
  result r = appread("APP.TXT", "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "appread: cannot write the output: No space left on device\n");
}

}  // namespace
