// appgen.exe, the Windows program, in a console under wine inside a real
// terminal (tmux): a whole application typed as a sysop types it, and the
// answer file compared byte for byte with what the same keys give on the
// headless host; then appread.exe showing it. Under wine, tmux's own Home and End sequences arrive as no
// key, so those two are sent as ESC [ H and ESC [ F, which wine decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keytable.h"
#include "tests/e2e/tmux_terminal.h"
#include "tests/support/app_test.h"

namespace {

using e2e::TmuxTerminal;

// One key or a text, as tmux sends it and as the PC's BIOS words.
struct Press {
  std::string tmux;  // a tmux key name, or with `literal` the bytes themselves
  bool literal = false;
  std::vector<std::uint16_t> words;
};

// Text in code page 437 bytes, typed as its characters.
Press text(const std::string& cp437) {
  Press p{"", true, {}};
  for (char c : cp437) {
    auto b = static_cast<unsigned char>(c);
    char glyph[pc::kGlyphUtf8Bytes];
    if (b < 0x80) {
      p.tmux += c;  // ASCII stays itself, control bytes included
    } else {
      p.tmux.append(glyph, pc::cp437_to_utf8(b, glyph));
    }
    p.words.push_back(bios::for_char(b));
  }
  return p;
}

Press key(const std::string& name, std::uint16_t word) { return {name, false, {word}}; }

const Press kEnter = key("Enter", bios::kEnter);
const Press kBackspace = key("BSpace", bios::kBackspace);
const Press kDel = key("DC", bios::kDel);
const Press kIns = key("IC", bios::kIns);
const Press kLeft = key("Left", bios::kLeft);
const Press kRight = key("Right", bios::kRight);
const Press kCtrlLeft = key("C-Left", bios::kCtrlLeft);
const Press kCtrlRight = key("C-Right", bios::kCtrlRight);
const Press kTab = key("Tab", bios::kTab);
const Press kF1 = key("F1", bios::f(1));
const Press kHome{"\x1b[H", true, {bios::kHome}};
const Press kEnd{"\x1b[F", true, {bios::kEnd}};

// The presses of a step go out once `wait_for` shows on the screen (at once
// when it is empty).
struct Step {
  std::string wait_for;
  std::vector<Press> presses;
};

// An answer: its text, then Enter.
std::vector<Press> answer(const std::string& cp437) {
  if (cp437.empty()) return {kEnter};
  return {text(cp437), kEnter};
}

std::vector<Press> join(std::vector<std::vector<Press>> parts) {
  std::vector<Press> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A whole application: typos put right, keys that a field ignores or
// refuses, letters beyond ASCII, a Node with its HUB, N at the review and a
// second, shorter pass, then Y.
std::vector<Step> application() {
  return {
      {"press any key to continue...", {text("x")}},
      {"Zipcode:",
       join({{text("Quill Pont"), kBackspace, kBackspace, kDel, kLeft, kHome, kEnd, kIns, kRight},
             answer("int BBS"), answer("J\x81rgen M\x94ller"), answer(""),
             {text("12 Harbour"), kCtrlLeft, kCtrlRight, kTab, kF1}, answer(" Road"),
             answer("Springfield"), answer("ILX"), answer("62701")})},
      {"press any key...", {text("k")}},
      {"Other NET's you ECHO:",
       join({answer("(217) 555-0100"), answer(""), answer("(217) 555-0102"), answer("14400"),
             answer("24 hours"), answer("Wildcat! 4"), answer("Squish"), answer("FidoNet, QuillMesh")})},
      {"press any key...", {text("k")}},
      {"Please choose one:", answer("3")},
      {"What HUB will you receive mail from:", answer("Quill Central")},
      {"press any key...", {text("k")}},
      {"Again, thank you for taking the time", {kEnter}},
      {"Is everything correct (Y/N)?", {text("n")}},
      {"Zipcode:", join({answer("Quill"), answer(""), answer("Max"), answer("1 Rd"), answer(""), answer("I"),
                         answer("")})},
      {"press any key...", {text("k")}},
      {"Other NET's you ECHO:", join({answer("555"), answer(""), answer("555-1"), answer("96"), answer(""),
                                      answer("RA"), answer(""), answer("none")})},
      {"press any key...", {text("k")}},
      {"Please choose one:", answer("1")},
      {"press any key...", {text("k")}},
      {"Again, thank you for taking the time", {kEnter}},
      {"Is everything correct (Y/N)?", {text("y")}},
      {"press any key to exit...", {text("q")}},
  };
}

// The first pass of application(), confirmed with Y at once.
std::vector<Step> one_pass_application() {
  std::vector<Step> steps = application();
  steps.erase(steps.begin() + 9, steps.end() - 2);
  return steps;
}

// Types the steps' keys into the headless host.
void script(pc::HeadlessHost& host, const std::vector<Step>& steps) {
  for (const Step& s : steps)
    for (const Press& p : s.presses)
      for (std::uint16_t w : p.words) host.press(w);
}

e2e::TerminalSetup wine_setup(int rows = 25) {
  e2e::TerminalSetup setup;
  setup.rows = rows;
  setup.env = {"WINEPREFIX=" WINEPREFIX_PATH, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
  return setup;
}

const std::vector<std::string> kAppgenExe = {WINE_PATH, APPGEN_EXE};

void send(TmuxTerminal& t, const Press& p) {
  if (p.literal) {
    t.text(p.tmux);
  } else {
    t.keys({p.tmux});
  }
}

class UnderWine : public AppTest {};

TEST_F(UnderWine, AWholeApplicationWritesTheSameAnswerFileAsTheHeadlessHost) {
  std::vector<Step> steps = application();
  script(host, steps);
  ASSERT_EQ(appmain(), 0);
  EXPECT_EQ(host.keys_left(), 0u);
  std::string expected = answer_file();
  ASSERT_EQ(expected.size(), 393u);

  TmuxTerminal t(kAppgenExe, wine_setup());
  std::string screen_before_last;
  for (const Step& s : steps) {
    if (!s.wait_for.empty()) {
      ASSERT_TRUE(t.wait_for_text(s.wait_for, std::chrono::seconds(30))) << s.wait_for << "\n" << t.last_screen();
    }
    // The screen as the sysop sees it before confirming: the second pass's answers.
    if (s.wait_for == "press any key to exit...") screen_before_last = t.last_screen();
    // Each step's keys wait until its screen is up, so that none is typed ahead.
    if (s.wait_for == "Is everything correct (Y/N)?" && s.presses[0].tmux == "n") {
      send(t, s.presses[0]);
      ASSERT_TRUE(t.wait_for([](const std::string& sc) { return sc.find("(Y/N)?") == std::string::npos; }))
          << t.last_screen();
      continue;
    }
    for (const Press& p : s.presses) send(t, p);
  }
  ASSERT_EQ(t.wait_exit(std::chrono::seconds(30)), 0) << t.last_screen();
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == expected) << "APP.TXT under wine differs from the headless host's";
  EXPECT_NE(screen_before_last.find("Creating APP.TXT...."), std::string::npos) << screen_before_last;
}

TEST_F(UnderWine, TheLastScreenStaysWithTheMessagesBelowIt) {
  // A taller window, so that the screen keeps its place when the message comes below it.
  TmuxTerminal t(kAppgenExe, wine_setup(30));
  std::filesystem::create_directory(t.dir() + "/APP.TXT");
  std::vector<Step> steps = one_pass_application();
  steps.pop_back();  // no "press any key to exit": the write fails
  for (const Step& s : steps) {
    ASSERT_TRUE(t.wait_for_text(s.wait_for, std::chrono::seconds(30))) << s.wait_for << "\n" << t.last_screen();
    for (const Press& p : s.presses) send(t, p);
  }
  ASSERT_EQ(t.wait_exit(std::chrono::seconds(30)), 1) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 26u);
  // The review with every answer is still there, the message on the line below.
  EXPECT_EQ(rows[6], "            BBS Name: Quill Point BBS");
  EXPECT_EQ(rows[7], "          Sysop Name: J\u00fcrgen M\u00f6ller");
  std::string below;
  for (std::size_t r = 24; r < rows.size(); ++r) below += rows[r] + "\n";
  EXPECT_NE(below.find("Error opening file APP.TXT\n"), std::string::npos) << t.last_screen();
}

// A window of 24 rows shows the 24 rows around the cursor, as a terminal of
// 24 rows does: every prompt is in sight when it is answered, and the
// closing lines when they reach the last row.
TEST_F(UnderWine, InA24RowWindowEveryPromptIsInSight) {
  std::vector<Step> steps = one_pass_application();
  script(host, steps);
  ASSERT_EQ(appmain(), 0);
  std::string expected = answer_file();

  TmuxTerminal t(kAppgenExe, wine_setup(24));
  for (const Step& s : steps) {
    ASSERT_TRUE(t.wait_for_text(s.wait_for, std::chrono::seconds(30))) << s.wait_for << "\n" << t.last_screen();
    for (const Press& p : s.presses) send(t, p);
  }
  ASSERT_EQ(t.wait_exit(std::chrono::seconds(30)), 0) << t.last_screen();
  std::optional<std::string> file = t.read_file("APP.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == expected) << "APP.TXT under wine differs from the headless host's";
}

// wine's console keeps the size that the terminal had when it started, so
// the notice cannot be seen going away here; Ctrl-C leaves it.
TEST_F(UnderWine, ASmallWindowShowsTheNoticeAndCtrlCLeavesIt) {
  TmuxTerminal t(kAppgenExe, wine_setup(20));
  ASSERT_TRUE(t.wait_for_text("needs 80x24, this terminal is 80x20", std::chrono::seconds(30))) << t.last_screen();
  EXPECT_NE(t.screen().find("Enlarge the window, or press Ctrl-C to leave."), std::string::npos);
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(std::chrono::seconds(30)), 130) << t.last_screen();
  EXPECT_NE(t.screen().find("appgen: interrupted; APP.TXT was not written\n"), std::string::npos)
      << t.last_screen();
}

TEST_F(UnderWine, CtrlCInAFieldEndsWithoutWritingAndKeepsTheScreen) {
  TmuxTerminal t(kAppgenExe, wine_setup(30));
  ASSERT_TRUE(t.wait_for_text("press any key to continue...", std::chrono::seconds(30))) << t.last_screen();
  t.text("x");
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
  t.text("Night Owl");
  ASSERT_TRUE(t.wait_for_text("BBS Name: Night Owl\n")) << t.last_screen();
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(std::chrono::seconds(30)), 130) << t.last_screen();
  std::vector<std::string> rows = t.rows();
  ASSERT_GE(rows.size(), 26u);
  EXPECT_EQ(rows[6], "     BBS Name: Night Owl");
  EXPECT_EQ(rows[25], "appgen: interrupted; APP.TXT was not written");
  EXPECT_FALSE(t.read_file("APP.TXT").has_value());
}

// A screen of answers pasted at once, each at its longest (appgen(1)'s
// FIELDS): the console host keeps them all, as many as a paste of a whole
// screen has.
TEST_F(UnderWine, AScreenOfAnswersPastedAtOnceArrivesWhole) {
  TmuxTerminal t(kAppgenExe, wine_setup(30));
  ASSERT_TRUE(t.wait_for_text("press any key to continue...", std::chrono::seconds(30))) << t.last_screen();
  t.text("x");
  ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.last_screen();
  std::vector<std::string> answers;
  std::string paste;
  for (int width : {30, 30, 30, 30, 25, 2, 10}) {
    answers.push_back(std::string(static_cast<std::size_t>(width), static_cast<char>('A' + answers.size())));
    paste += answers.back() + "\n";  // tmux pastes a line feed as Enter
  }
  std::string file = t.dir() + "/paste";
  std::ofstream(file) << paste;
  t.tmux({"load-buffer", file});
  t.tmux({"paste-buffer", "-t", "e2e"});
  ASSERT_TRUE(t.wait_for_text("press any key...", std::chrono::seconds(30))) << t.last_screen();
  for (const std::string& a : answers) EXPECT_NE(t.screen().find(": " + a + "\n"), std::string::npos) << a;
  t.keys({"C-c"});
  EXPECT_EQ(t.wait_exit(std::chrono::seconds(30)), 130) << t.last_screen();
}

// What appgen wrote, read back in the console: the letters beyond ASCII as
// the console shows them, not as the bytes of their UTF-8.
TEST_F(UnderWine, AppreadShowsTheAnswersInTheConsole) {
  script(host, one_pass_application());
  ASSERT_EQ(appmain(), 0);
  std::string file = (std::filesystem::current_path() / "APP.TXT").string();
  TmuxTerminal t({"/bin/sh", "-c", "cp '" + file + "' . && exec " WINE_PATH " " APPREAD_EXE " APP.TXT"},
                 wine_setup(30));
  ASSERT_EQ(t.wait_exit(std::chrono::seconds(30)), 0) << t.last_screen();
  std::string screen = t.screen();
  EXPECT_NE(screen.find("          Sysop Name: J\u00fcrgen M\u00f6ller\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("  Receives mail from: Quill Central\n"), std::string::npos) << screen;
}

}  // namespace
