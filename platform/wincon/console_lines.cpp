// The plain face's lines on Windows: a console read in its own line mode
// (its editing and echo, Ctrl-C to the handler) and written in UTF-16, or
// standard input and output redirected to files or pipes, read and written
// as UTF-8.
#include <windows.h>

#include <string>

#include "platform/host.h"
#include "platform/lines.h"
#include "platform/wincon/ctrl_break.h"

namespace {

constexpr int kInterrupted = 130;  // as the console host ends on Ctrl-C

std::string narrow(const wchar_t* text, int count) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, count, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring wide(std::string_view text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// The console's input, for the handler below.
HANDLE console_input = nullptr;

// Ctrl-C and Ctrl-Break: recorded as the console host records them, then an
// Enter put into the console's input, so that a read of a line in progress
// returns and the program sees the press at once, as on a terminal.
BOOL WINAPI end_the_line(DWORD event) {
  if (!pc::ctrlbreak::handler(event)) return FALSE;
  INPUT_RECORD enter[2] = {};
  for (int i = 0; i < 2; ++i) {
    enter[i].EventType = KEY_EVENT;
    enter[i].Event.KeyEvent.bKeyDown = i == 0;
    enter[i].Event.KeyEvent.wRepeatCount = 1;
    enter[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    enter[i].Event.KeyEvent.wVirtualScanCode = 0x1C;
    enter[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  if (console_input != nullptr) WriteConsoleInputW(console_input, enter, 2, &written);
  return TRUE;
}

// The system's words for an error, without the full stop and line end.
std::string system_message(DWORD error) {
  char buf[256];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buf,
                           sizeof buf, nullptr);
  std::string text(buf, n);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(error) : text;
}

class ConsoleLines : public pc::PlainLines {
 public:
  ConsoleLines() : in_(GetStdHandle(STD_INPUT_HANDLE)), out_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    DWORD mode = 0;
    console_in_ = in_ != nullptr && in_ != INVALID_HANDLE_VALUE && GetConsoleMode(in_, &saved_in_mode_);
    console_out_ = out_ != nullptr && out_ != INVALID_HANDLE_VALUE && GetConsoleMode(out_, &mode);
    // The console's own line editing and echo, Ctrl-C to the handler.
    if (console_in_)
      SetConsoleMode(in_, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS |
                              (saved_in_mode_ & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)));
    wake_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    pc::ctrlbreak::install(wake_);
    if (console_in_) {
      console_input = in_;
      SetConsoleCtrlHandler(end_the_line, TRUE);  // called before the one above, which it calls itself
    }
  }
  ~ConsoleLines() override {
    if (console_in_) {
      SetConsoleCtrlHandler(end_the_line, FALSE);
      console_input = nullptr;
    }
    pc::ctrlbreak::uninstall();
    if (wake_ != nullptr) CloseHandle(wake_);
    if (console_in_) SetConsoleMode(in_, saved_in_mode_);
  }

  std::optional<std::string> read_line() override {
    for (;;) {
      attend_break();
      if (std::optional<std::string> line = lines_.next(at_end_)) return line;
      if (at_end_) return std::nullopt;
      std::string got = console_in_ ? read_console() : read_file();
      attend_break();
      if (got.empty()) at_end_ = true;
      lines_.take(got);
    }
  }

  bool write(std::string_view text) override {
    attend_break();
    if (console_out_) {
      std::wstring w = wide(text);
      const wchar_t* p = w.data();
      DWORD left = static_cast<DWORD>(w.size());
      while (left > 0) {
        DWORD n = 0;
        if (!WriteConsoleW(out_, p, left, &n, nullptr) || n == 0) return failed();
        p += n;
        left -= n;
      }
      return true;
    }
    while (!text.empty()) {
      DWORD n = 0;
      if (!WriteFile(out_, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) || n == 0) return failed();
      text.remove_prefix(n);
    }
    return true;
  }

  std::string write_error() override { return system_message(write_error_); }
  bool interactive() override { return console_in_; }
  // The console's wide characters, read and written as UTF-8.
  const pc::Charset& charset() override { return utf8_; }

 private:
  // One line of the console, as UTF-8 ("" at its end). Ctrl-Z first on a
  // line is the end of input, as the C run-time takes it.
  std::string read_console() {
    wchar_t buf[1024];
    DWORD n = 0;
    if (!ReadConsoleW(in_, buf, static_cast<DWORD>(std::size(buf)), &n, nullptr) || n == 0) return "";
    if (buf[0] == 0x1A) return "";
    return narrow(buf, static_cast<int>(n));
  }

  std::string read_file() {
    char buf[4096];
    DWORD n = 0;
    if (in_ == nullptr || in_ == INVALID_HANDLE_VALUE || !ReadFile(in_, buf, sizeof buf, &n, nullptr)) return "";
    return std::string(buf, n);
  }

  bool failed() {
    write_error_ = GetLastError();
    return false;
  }

  // Ctrl-C or Ctrl-Break: the end, as in the screens.
  void attend_break() {
    if (pc::ctrlbreak::pressed()) throw pc::HostGone(kInterrupted, true);
  }

  HANDLE in_, out_;
  HANDLE wake_ = nullptr;
  bool console_in_ = false;
  bool console_out_ = false;
  DWORD saved_in_mode_ = 0;
  bool at_end_ = false;
  pc::LineSplitter lines_;
  DWORD write_error_ = 0;
  pc::Charset utf8_;
};

}  // namespace

std::unique_ptr<pc::PlainLines> pc::open_lines() { return std::make_unique<ConsoleLines>(); }
