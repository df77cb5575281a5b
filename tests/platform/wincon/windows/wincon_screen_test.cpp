// The screen in a console of its own (a screen buffer of the test's, in a
// console that wine makes without a window under its null graphics driver):
// what lands in the buffer's cells, where, and what stays.
#include "platform/wincon/wincon_screen.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using pc::WinconScreen;

constexpr SHORT kBufferRows = 200;

class WinconScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FreeConsole();  // whatever console wine gave the test, one that is ours instead
    ASSERT_TRUE(AllocConsole());
  }

  void SetUp() override {
    out = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetConsoleScreenBufferSize(out, COORD{80, kBufferRows}));
    window(0, 30);
    put(0, 0, "an earlier line of the shell");
    screen.emplace(out);
    ASSERT_TRUE(screen->open());
    top = window_top();  // where the page goes
  }
  void TearDown() override { CloseHandle(out); }

  // Makes the window `rows` high from buffer row `top`.
  void window(SHORT top, SHORT rows) {
    SMALL_RECT w{0, top, 79, static_cast<SHORT>(top + rows - 1)};
    ASSERT_TRUE(SetConsoleWindowInfo(out, TRUE, &w));
  }
  SHORT window_top() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(out, &info);
    return info.srWindow.Top;
  }
  COORD cursor() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(out, &info);
    return info.dwCursorPosition;
  }

  // The text of buffer row y, trailing blanks dropped (ASCII only).
  std::string row(int y) {
    WCHAR chars[80];
    DWORD got = 0;
    ReadConsoleOutputCharacterW(out, chars, 80, COORD{0, static_cast<SHORT>(y)}, &got);
    std::string s;
    for (DWORD i = 0; i < got; ++i) s += chars[i] < 0x80 ? static_cast<char>(chars[i]) : '?';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // Writes text into the buffer behind the screen's back.
  void put(int x, int y, const std::string& text) {
    std::wstring w(text.begin(), text.end());
    DWORD done = 0;
    WriteConsoleOutputCharacterW(out, w.data(), static_cast<DWORD>(w.size()),
                                 COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)}, &done);
  }
  // Text on page 0 of the video memory, from a 0-based row and column.
  void text(int r, int c, const std::string& s) {
    for (char ch : s) video.cells[0][r][c++].ch = static_cast<std::uint8_t>(ch);
  }

  HANDLE out = INVALID_HANDLE_VALUE;
  std::optional<WinconScreen> screen;
  SHORT top = 0;
  pc::Video video{};
};

TEST_F(WinconScreenTest, ThePageGoesBelowTheShellsLinesAndStaysWithTheCursorBelowIt) {
  EXPECT_GT(top, 0);  // the shell's line scrolled up into the history
  EXPECT_EQ(row(0), "an earlier line of the shell");
  text(0, 34, "QuillMesh");
  text(24, 0, "press any key to exit...");
  video.row[0] = 24;
  video.col[0] = 24;
  screen->show(video);
  EXPECT_EQ(row(top), std::string(34, ' ') + "QuillMesh");
  EXPECT_EQ(row(top + 24), "press any key to exit...");
  EXPECT_EQ(cursor().X, 24);
  EXPECT_EQ(cursor().Y, top + 24);

  screen->close();
  EXPECT_EQ(row(top), std::string(34, ' ') + "QuillMesh");
  EXPECT_EQ(row(top + 24), "press any key to exit...");
  EXPECT_EQ(cursor().X, 0);
  EXPECT_EQ(cursor().Y, top + 25);
  EXPECT_EQ(row(0), "an earlier line of the shell");
}

TEST_F(WinconScreenTest, OnlyTheChangedRectangleIsWritten) {
  text(3, 10, "Name:");
  screen->show(video);
  put(0, top + 20, "left alone");  // a cell the page does not change
  text(3, 16, "Ann");
  screen->show(video);
  EXPECT_EQ(row(top + 3), std::string(10, ' ') + "Name: Ann");
  EXPECT_EQ(row(top + 20), "left alone");
}

TEST_F(WinconScreenTest, ScrollingBackThroughTheHistoryDoesNotMoveTheScreen) {
  text(0, 0, "first");
  screen->show(video);
  window(0, 30);  // the sysop looks at what came before
  text(1, 0, "second");
  screen->show(video);
  EXPECT_EQ(row(0), "an earlier line of the shell");
  EXPECT_EQ(row(top), "first");
  EXPECT_EQ(row(top + 1), "second");
}

TEST_F(WinconScreenTest, ASmallWindowShowsTheNoticeAndTheWholePageOnceItFits) {
  text(5, 0, "drawn before");
  screen->show(video);
  window(top, 20);
  EXPECT_FALSE(screen->fits());
  text(6, 0, "changed meanwhile");
  screen->show(video);
  EXPECT_EQ(row(top), "needs 80x24, this terminal is 80x20");
  EXPECT_EQ(row(top + 1), "Enlarge the window, or press Ctrl-C to leave.");
  window(top, 30);
  EXPECT_TRUE(screen->fits());
  screen->show(video);
  EXPECT_EQ(row(top), "");
  EXPECT_EQ(row(top + 5), "drawn before");
  EXPECT_EQ(row(top + 6), "changed meanwhile");
}

TEST_F(WinconScreenTest, A24RowWindowFollowsTheCursorOntoTheLastRow) {
  window(top, 24);
  text(0, 0, "title");
  text(24, 0, "bottom");
  screen->show(video);
  EXPECT_EQ(row(top), "title");
  EXPECT_EQ(row(top + 23), "");
  video.row[0] = 24;
  screen->show(video);
  EXPECT_EQ(row(top), "");
  EXPECT_EQ(row(top + 23), "bottom");
  EXPECT_EQ(cursor().Y, top + 23);
}

}  // namespace
