// The way through appgen's screens that several end-to-end tests take; the
// one place to change when the program gains or loses a screen.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/tmux_terminal.h"

namespace e2e {

inline const std::string kAppgen = APPGEN_PATH;

// Types one screen's answers, each ended with Enter, then the key that the
// screen's "press any key..." waits for.
inline void answer_screen(TmuxTerminal& t, const std::string& first_label,
                          const std::vector<std::string>& answers) {
  ASSERT_TRUE(t.wait_for_text(first_label)) << t.last_screen();
  for (const std::string& a : answers) {
    if (!a.empty()) t.text(a);
    t.keys({"Enter"});
  }
  ASSERT_TRUE(t.wait_for_text("press any key...")) << t.last_screen();
  t.keys({"x"});
}

// One pass from the first entry screen to the review question, giving the
// fifteen text answers of the two entry screens (empty ones when none are
// given). Fails the test when a screen does not come.
inline void answer_pass(TmuxTerminal& t, std::vector<std::string> answers = {}) {
  answers.resize(15);
  answer_screen(t, "Zipcode:", {answers.begin(), answers.begin() + 7});
  answer_screen(t, "Other NET's you ECHO:", {answers.begin() + 7, answers.end()});
  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
}

// From the welcome screen to the review question of the first pass.
inline void walk_to_review(TmuxTerminal& t, std::vector<std::string> answers = {}) {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  answer_pass(t, std::move(answers));
}

// The record as the closing screen writes it: each answer with the ","
// delimiter, the rest of every field zeros.
inline std::string record_of(const std::vector<std::string>& answers) {
  infoall record;
  std::memset(&record, 0, sizeof record);
  auto* bytes = reinterpret_cast<char*>(&record);
  for (std::size_t i = 0; i < std::size(infofields); ++i) {
    const infofield& f = infofields[i];
    std::string text = i < answers.size() ? answers[i] : "";
    if (f.delimited) text += ",";
    text.copy(bytes + f.offset, f.width - 1);
  }
  return std::string(bytes, sizeof record);
}

// From the review question answered Y to the end of the program.
inline void confirm_and_exit(TmuxTerminal& t) {
  t.keys({"Y"});
  ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.last_screen();
  EXPECT_NE(t.screen().find("Creating APP.TXT...."), std::string::npos);
  t.keys({"q"});
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace e2e
