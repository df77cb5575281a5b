// The one table of answer sets that both of appgen's faces, the screens and
// the plain lines, are driven through: for each, every way of running them
// must write the same APP.TXT. Texts are code page 437 bytes, as the record
// holds them; utf8_of gives what the sysop types for them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace answer_sets {

// One pass through the questions: the fifteen board particulars, the HUB
// type, and the HUB name for 2 or 3.
struct Pass {
  std::vector<std::string> answers;
  std::string hub_choice = "1";
  std::string hub_name;
  bool asks_hub_name() const { return hub_choice == "2" || hub_choice == "3"; }
};

// Every pass but the last is answered N at the review, the last Y.
struct AnswerSet {
  const char* name;
  std::vector<Pass> passes;
};

// So that a failing case is named in the test's output.
inline void PrintTo(const AnswerSet& set, std::ostream* os) { *os << set.name; }

inline const std::vector<std::string> kBoard = {
    "Night Owl BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701",
    "217-555-0100", "217-555-0101", "217-555-0102", "14400", "24 hours", "Maximus", "Squish",
    "FidoNet"};

// Each answer at the most characters its field takes.
inline std::vector<std::string> full_answers() {
  const int widths[] = {30, 30, 30, 30, 25, 2, 10, 14, 14, 14, 15, 10, 19, 19, 55};
  std::vector<std::string> out;
  for (int i = 0; i < 15; ++i) out.push_back(std::string(static_cast<std::size_t>(widths[i]), static_cast<char>('A' + i)));
  return out;
}

inline const std::vector<AnswerSet>& table() {
  static const std::vector<AnswerSet> sets = {
      {"EveryAnswerEmpty", {{{}, "1", ""}}},
      {"ABoardWithItsHub", {{kBoard, "2", "Central HUB"}}},
      {"EveryFieldFull", {{full_answers(), "3", std::string(30, 'z')}}},
      {"RejectedThenShorter",
       {{full_answers(), "2", "Quill Central Distribution"}, {{"Owl", "Ann", "", "1 Rd", "", "I"}, "1", ""}}},
      {"RegionalThenNode", {{kBoard, "1", ""}, {{"Night Owl"}, "3", "Hub"}}},
      {"BeyondAsciiAndCommas",
       {{{"Caf\x82 \x01 BBS", "J\x81rgen M\x94ller", "", "Stra\xE1" "e 1, Hof", "", "", "", "", "", "", "",
          "", "\xC9\xCD\xBB Box", "", "FidoNet, QuillMesh"},
         "2", "\x9B\x9C\x9D"}}},
      {"TwoRejectedPasses", {{kBoard, "3", "First"}, {kBoard, "2", "Second"}, {{}, "1", ""}}},
  };
  return sets;
}

// What the sysop types for code page 437 text: each byte's character as UTF-8.
inline std::string utf8_of(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    auto b = static_cast<unsigned char>(c);
    char glyph[pc::kGlyphUtf8Bytes];
    if (b >= 32 && b < 127)
      out += c;
    else
      out.append(glyph, pc::cp437_to_utf8(b, glyph));
  }
  return out;
}

// The answer file of appgen --plain for a set: one line a question, in the
// order asked, and N or Y after each pass.
inline std::vector<std::string> plain_lines(const AnswerSet& set) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < set.passes.size(); ++p) {
    std::vector<std::string> answers = set.passes[p].answers;
    answers.resize(15);
    for (const std::string& a : answers) lines.push_back(utf8_of(a));
    lines.push_back(set.passes[p].hub_choice);
    if (set.passes[p].asks_hub_name()) lines.push_back(utf8_of(set.passes[p].hub_name));
    lines.push_back(p + 1 == set.passes.size() ? "Y" : "N");
  }
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace answer_sets
