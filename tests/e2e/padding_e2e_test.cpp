// Every byte appgen sends a vt100, whose terminfo entry asks for delays
// ("$<2>" after sgr0, "$<5>" after cup, "$<50>" after clear): recorded from
// the pane's output, through a whole run, a stop and the exit. A delay goes
// out as pad characters or not at all, never as the text of its request.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/appgen_flow.h"
#include "tests/e2e/tmux_terminal.h"

namespace {

using e2e::kAppgen;
using e2e::TmuxTerminal;

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pane's output once the launcher's prompt "$ " ends it (the program
// has ended and the recording has caught up); nullopt at the deadline.
std::optional<std::string> output_to_the_prompt(const std::string& path) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    std::string out = file_text(path);
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "$ ") == 0) return out;
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Where `needle` first stands in `bytes`, with the bytes around it escaped.
std::string around(const std::string& bytes, std::size_t at) {
  std::ostringstream out;
  std::size_t from = at < 24 ? 0 : at - 24;
  out << "at byte " << at << ": ";
  for (std::size_t i = from; i < bytes.size() && i < at + 24; ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F) {
      out << bytes[i];
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out << hex;
    }
  }
  return out.str();
}

std::size_t count_of(const std::string& bytes, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1)) ++n;
  return n;
}

TEST(Vt100, NoDelayGoesOutAsTextThroughARunAStopAndTheExit) {
  e2e::TerminalSetup setup;
  setup.term = "vt100";
  // appgen starts once the recording runs: the shell waits for a line first,
  // then becomes appgen (the same process, which the launcher named).
  TmuxTerminal t({"/bin/sh", "-c", "read go; exec \"$0\"", kAppgen}, setup);
  std::string recording = t.dir() + "/output";
  ASSERT_EQ(t.tmux({"pipe-pane", "-o", "-t", "e2e", "cat > '" + recording + "'"}).status, 0);
  t.keys({"Enter"});

  e2e::to_first_field(t);
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
  t.keys({"C-z"});
  ASSERT_TRUE(t.wait_for([&](const std::string&) { return e2e::process_state(t.pid()) == 'T'; }))
      << "it did not stop";
  ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl")) << t.last_screen();
  e2e::answer_pass(t);
  e2e::confirm_and_exit(t);

  std::optional<std::string> out = output_to_the_prompt(recording);
  ASSERT_TRUE(out.has_value()) << "the recording did not reach the prompt: " << file_text(recording).size()
                               << " bytes";
  std::size_t at = out->find("$<");
  EXPECT_EQ(at, std::string::npos) << around(*out, at);
  // The entry's own strings, without their delays, went out: normal
  // attributes (sgr0 "\E[m^O$<2>") in the frames and the resets, and the
  // keypad left (rmkx "\E[?1l\E>") at the stop and at the exit.
  EXPECT_NE(out->find("\x1b[m\x0f"), std::string::npos);
  EXPECT_GE(count_of(*out, "\x1b[?1l\x1b>"), 2u) << "the stop's and the exit's resets";
  EXPECT_TRUE(t.read_file("APP.TXT").has_value());
}

}  // namespace
