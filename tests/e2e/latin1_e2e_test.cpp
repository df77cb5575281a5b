// appgen under a Latin-1 locale (made by localedef into the test's own
// folder, LOCPATH) on a terminal whose charset is Latin-1: a pseudo-terminal
// read by libvterm through a Latin-1 to UTF-8 conversion, as luit gives a
// UTF-8 terminal. (tmux takes only UTF-8 from its panes.) The letters typed
// echo and review as themselves and go into APP.TXT as code page 437.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/e2e/work_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program on an 80 x 25 pseudo-terminal of Latin-1, its screen on libvterm.
class Latin1Terminal {
 public:
  Latin1Terminal(const std::string& program, const std::string& dir, const std::vector<std::string>& env) {
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Latin1Terminal() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
  }

  // Bytes as the keyboard of a Latin-1 terminal sends them.
  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // The screen's rows as UTF-8, trailing blanks trimmed, joined with '\n'.
  std::string screen() const {
    std::string out;
    for (int r = 0; r < 25; ++r) {
      std::string row;
      for (int c = 0; c < 80; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        char32_t u = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        int b = pc::cp437_from_unicode(u);  // each character the screens show is a code page 437 glyph
        char glyph[pc::kGlyphUtf8Bytes];
        row.append(glyph, pc::cp437_to_utf8(static_cast<unsigned char>(b < 0 ? '?' : b), glyph));
      }
      row.erase(row.find_last_not_of(' ') + 1);
      out += row + "\n";
    }
    return out;
  }

  // Reads the terminal until its screen holds `text` (UTF-8); false at the deadline.
  bool wait_for_text(const std::string& text, std::chrono::seconds deadline = std::chrono::seconds(20)) {
    auto end = Clock::now() + deadline;
    for (;;) {
      if (screen().find(text) != std::string::npos) return true;
      if (Clock::now() >= end || !pump(200)) return screen().find(text) != std::string::npos;
    }
  }

  // The exit status once the program has ended, reading its last output.
  std::optional<int> wait_exit(std::chrono::seconds deadline = std::chrono::seconds(20)) {
    auto end = Clock::now() + deadline;
    while (!status_ && Clock::now() < end) {
      int ws = 0;
      if (waitpid(pid_, &ws, WNOHANG) == pid_) status_ = ws;
      pump(50);
    }
    while (pump(0)) {
    }
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }

 private:
  // Reads what came within ms, Latin-1 made UTF-8 for the emulator; false when nothing came.
  bool pump(int ms) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    std::string utf8;
    for (ssize_t i = 0; i < n; ++i) {
      auto b = static_cast<unsigned char>(buf[i]);
      if (b < 0x80) {
        utf8 += static_cast<char>(b);
      } else {
        utf8 += static_cast<char>(0xC0 | b >> 6);
        utf8 += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    vterm_input_write(vt_, utf8.data(), utf8.size());
    return true;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

TEST(Latin1Locale, LettersEchoAndReviewAsThemselvesAndAreStoredAsCodePage437) {
  e2e::WorkDir work;
  const fs::path dir = work.path();
  std::string localedef = "localedef -i fr_FR -f ISO-8859-1 '" + (dir / "fr_FR.ISO-8859-1").string() + "' 2>&1";
  ASSERT_EQ(std::system(localedef.c_str()), 0) << localedef;
  {
    Latin1Terminal t(APPGEN_PATH, dir.string(),
                     {"LOCPATH=" + dir.string(), "LC_ALL=fr_FR.ISO-8859-1", "LANG=fr_FR.ISO-8859-1",
                      "TERM=xterm-256color"});
    ASSERT_TRUE(t.wait_for_text("press any key to continue...")) << t.screen();
    t.type("x");
    ASSERT_TRUE(t.wait_for_text("Zipcode:")) << t.screen();
    t.type("\xe9 \xfc \xf1 \xc4 \xa3");  // e acute, u umlaut, n tilde, A umlaut, the pound sign
    const std::string letters = "\u00e9 \u00fc \u00f1 \u00c4 \u00a3\n", shown = "BBS Name: " + letters;
    ASSERT_TRUE(t.wait_for_text(shown)) << t.screen();
    t.type(std::string(7, '\r'));
    ASSERT_TRUE(t.wait_for_text("press any key...")) << t.screen();
    t.type("x");
    ASSERT_TRUE(t.wait_for_text("Other NET's you ECHO:")) << t.screen();
    t.type(std::string(6, '\r') + "\xe9 \xfc \xf1 \xc4 \xa3");  // the Mail Tosser too
    ASSERT_TRUE(t.wait_for_text("Mail Tosser: " + letters)) << t.screen();
    t.type("\r\r");
    ASSERT_TRUE(t.wait_for_text("press any key...")) << t.screen();
    t.type("x");
    ASSERT_TRUE(t.wait_for_text("Please choose one:")) << t.screen();
    t.type("1\r");
    ASSERT_TRUE(t.wait_for_text("press any key...")) << t.screen();
    t.type("x");
    ASSERT_TRUE(t.wait_for_text("Again, thank you")) << t.screen();
    t.type("\r");
    ASSERT_TRUE(t.wait_for_text("Is everything correct (Y/N)?")) << t.screen();
    EXPECT_NE(t.screen().find("            " + shown), std::string::npos) << t.screen();  // the review
    t.type("Y");
    ASSERT_TRUE(t.wait_for_text("press any key to exit...")) << t.screen();
    t.type("q");
    EXPECT_EQ(t.wait_exit(), 0);
    // The last screen kept on the normal screen after the exit (its top rows scrolled away).
    EXPECT_NE(t.screen().find("         Mail Tosser: " + letters), std::string::npos) << t.screen();
  }
  std::string file = work.file("APP.TXT").value_or("");
  EXPECT_EQ(file.substr(0, 11), std::string("\x82 \x81 \xA4 \x8E \x9C,\0", 11));
  EXPECT_NE(file.find(std::string("\0\x82 \x81 \xA4 \x8E \x9C,\0", 12)), std::string::npos);  // the Mail Tosser
}

}  // namespace
