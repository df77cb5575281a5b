// The way through appgen's screens that several end-to-end tests take; the
// one place to change when the program gains or loses a screen.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/infoall.h"
#include "tests/e2e/tmux_terminal.h"

namespace e2e {

inline const std::string kAppgen = APPGEN_PATH;

// waitpid's status says that `sig` ended the program by its default action
// (and left no core file), as a shell sees a program that Ctrl-C ended.
inline ::testing::AssertionResult ended_by_signal(std::optional<int> wait_status, int sig) {
  if (!wait_status) return ::testing::AssertionFailure() << "still running";
  int ws = *wait_status;
  if (WIFEXITED(ws)) return ::testing::AssertionFailure() << "exited with status " << WEXITSTATUS(ws);
  if (WTERMSIG(ws) != sig) return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(ws);
  if (WCOREDUMP(ws)) return ::testing::AssertionFailure() << "dumped core";
  return ::testing::AssertionSuccess();
}

// waitpid's status says that the program exited with `status`.
inline ::testing::AssertionResult exited_with(std::optional<int> wait_status, int status) {
  if (!wait_status) return ::testing::AssertionFailure() << "still running";
  int ws = *wait_status;
  if (WIFSIGNALED(ws)) return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(ws);
  if (WEXITSTATUS(ws) != status) return ::testing::AssertionFailure() << "exited with status " << WEXITSTATUS(ws);
  return ::testing::AssertionSuccess();
}

// From the welcome screen to the first field of the first entry screen.
inline void to_first_field(TmuxTerminal& t) {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
}

// The pane's row `row`, or "" past its end.
inline std::string pane_row(const std::vector<std::string>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : "";
}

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

// The HUB type screen: the choice, then for a Local HUB ("2") or a Node ("3")
// the HUB that the board receives mail from.
inline void choose_hub(TmuxTerminal& t, const std::string& choice, const std::string& hub_name = "") {
  ASSERT_TRUE(t.wait_for_text("Please choose one:")) << t.last_screen();
  t.text(choice);
  t.keys({"Enter"});
  if (choice == "2" || choice == "3") {
    ASSERT_TRUE(t.wait_for_text("What HUB will you receive mail from:")) << t.last_screen();
    if (!hub_name.empty()) t.text(hub_name);
    t.keys({"Enter"});
  }
  ASSERT_TRUE(t.wait_for_text("press any key...")) << t.last_screen();
  t.keys({"x"});
}

// One pass from the first entry screen to the review question: the fifteen
// text answers of the board particulars (empty ones when none are given), then
// the HUB type (1, a Regional HUB, unless told otherwise). Fails the test when
// a screen does not come.
inline void answer_pass(TmuxTerminal& t, std::vector<std::string> answers = {},
                        const std::string& hub_choice = "1", const std::string& hub_name = "") {
  answers.resize(15);
  answer_screen(t, "Zipcode:", {answers.begin(), answers.begin() + 7});
  answer_screen(t, "Other NET's you ECHO:", {answers.begin() + 7, answers.end()});
  choose_hub(t, hub_choice, hub_name);
  ASSERT_TRUE(t.wait_for_text("Again, thank you for taking the time")) << t.last_screen();
  t.keys({"Enter"});
  ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.last_screen();
}

// From the welcome screen to the review question of the first pass.
inline void walk_to_review(TmuxTerminal& t, std::vector<std::string> answers = {},
                           const std::string& hub_choice = "1", const std::string& hub_name = "") {
  ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.last_screen();
  t.keys({"x"});
  answer_pass(t, std::move(answers), hub_choice, hub_name);
}

// The seventeen texts that one pass gives the record: the fifteen answers
// (empty ones when none are given), the HUB name and the HUB type.
inline std::vector<std::string> pass_texts(std::vector<std::string> answers, const std::string& hubrec = "",
                                           const std::string& hub = "Regional HUB") {
  answers.resize(15);
  answers.push_back(hubrec);
  answers.push_back(hub);
  return answers;
}

// The record as the closing screen writes it after the given passes: each pass
// writes every field's text and its terminator over what the earlier ones left
// (the rest of a longer old text stays), then the last pass's texts get the
// "," delimiter.
inline std::string record_after(const std::vector<std::vector<std::string>>& passes) {
  std::string record(sizeof(infoall), '\0');
  for (const std::vector<std::string>& texts : passes) {
    for (std::size_t i = 0; i < std::size(infofields); ++i)
      record.replace(infofields[i].offset, texts[i].size() + 1, texts[i] + '\0');
  }
  for (std::size_t i = 0; i < std::size(infofields); ++i) {
    if (infofields[i].delimited)
      record.replace(infofields[i].offset + passes.back()[i].size(), 2, std::string(",\0", 2));
  }
  return record;
}

// The record of a single pass with these answers and HUB.
inline std::string record_of(const std::vector<std::string>& answers, const std::string& hubrec = "",
                             const std::string& hub = "Regional HUB") {
  return record_after({pass_texts(answers, hubrec, hub)});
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
