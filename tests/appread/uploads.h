// Answer files made the way appgen makes them (its record, comma() and its
// text-mode writer), ZIP archives of them, and a scratch current directory.
#pragma once

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "appread/appread.h"
#include "platform/textfile.h"
#include "tests/support/app_test.h"
#include "tests/support/zip_writer.h"

using answers = std::array<std::string, kFields>;  // one pass's answers, in record order

// A pass's answers; the HUB name only for a Local HUB or a Node, as the HUB type screen asks it.
inline answers board(const std::string& hub, const std::string& hubrec = "") {
  return {"Quill BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701",
          "217-555-0100", "217-555-0101", "217-555-0102", "14400", "24 hours", "Wildcat",
          "FrontDoor", "FidoNet", hubrec, hub};
}

class Uploads : public AppTest {
 protected:
  // One pass through the entry screens: the fields emptied, then each answer
  // typed over what earlier passes left behind.
  static void pass(const answers& typed) {
    clearstruct();
    auto* record = reinterpret_cast<char*>(&info);
    for (std::size_t i = 0; i < kFields; ++i) {
      if (typed[i].empty()) continue;
      std::memcpy(record + infofields[i].offset, typed[i].data(), typed[i].size());
      record[infofields[i].offset + typed[i].size()] = '\0';
    }
  }

  // The closing screen's write: the delimiters, then the record in text mode.
  static void write(const std::string& name) {
    comma();
    dos::Stream* file = dos::fopen(name.c_str(), "wt+");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(dos::fwrite(&info, sizeof info, 1, file), 1u);
    ASSERT_EQ(dos::fclose(file), 0);
  }

  // An answer file from the given passes, the last one confirmed.
  static std::string make(const std::vector<answers>& passes, const std::string& name = "APP.TXT") {
    std::memset(&info, 0, sizeof info);
    for (const answers& p : passes) pass(p);
    write(name);
    return files::read(name);
  }

  static void save(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  // What the reader found in one file: each answer file's name and bytes,
  // and each name refused with the reason, in order.
  struct found {
    std::vector<std::pair<std::string, std::string>> files, refused;
  };
  static found read(const std::string& path) {
    found got;
    findings to;
    to.answerfile = [&](const upload& u) { got.files.emplace_back(u.name, u.bytes); };
    to.refused = [&](std::string_view name, const std::string& why) { got.refused.emplace_back(name, why); };
    readfile(path, to);
    return got;
  }

  // The whole output of a run over apps in one format.
  static std::string listed(format form, const std::vector<application>& apps, bool csvraw = false) {
    listing list(form, csvraw);
    std::string out;
    list.start(out);
    for (const application& app : apps) list.add(app, out);
    list.finish(out);
    return out;
  }

  // A ZIP archive of the given entries (name, bytes): without compression
  // where stored; flagged as encrypted where asked (the data is left as it
  // is: the reader reads no encrypted entry's data).
  enum class packing { deflated, stored, encrypted };
  static void zipup(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& entries,
                    packing how = packing::deflated) {
    std::vector<zipwriter::member> members;
    for (const auto& [name, bytes] : entries) {
      members.push_back(zipwriter::entry(name, bytes, how == packing::stored));
      if (how == packing::encrypted) members.back().flags = 1;
    }
    save(archive, zipwriter::archive(members));
  }
};
