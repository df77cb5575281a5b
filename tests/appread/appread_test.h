// The built appread run on answer files and archives in a scratch directory.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/appread/uploads.h"
#include "tests/support/exit_status.h"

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
    int status = exit_status(std::system(command.c_str()));
    EXPECT_GE(status, 0) << command;
    result r{status, files::read("out.txt"), files::read("err.txt")};
#ifdef _WIN32
    // Windows text in a file: every line ends in CR LF (CSV's rows so everywhere,
    // its values as they are); the expectations here are in line feeds.
    // The last --format given is the one that counts.
    std::size_t last = args.rfind("--format");
    std::string named = last == std::string::npos ? "" : args.substr(last + 8, 4);
    bool csv = named == " csv" || named == "=csv";
    if (!csv) r.out = from_crlf(r.out);
    r.err = from_crlf(r.err);
#endif
    return r;
  }

  // The text with each CR LF as a line feed; a line feed without its CR fails the test.
  static std::string from_crlf(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ADD_FAILURE() << "a line feed without CR at " << i;
      lines += text[i];
    }
    return lines;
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
  // A command line and what the run gives.
  struct expected {
    std::string args;
    int status;
    std::vector<std::string> out, err;  // parts of each; for a wrong command line err is all of it
  };
  static void expect_runs(const std::vector<expected>& cases) {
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

  static answers rejected() {
    answers a = board("Local HUB", "A Much Longer HUB Name Than It");
    a[0] = "A Board Name Of Thirty Letters";
    return a;
  }
};

