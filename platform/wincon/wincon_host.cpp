// The Windows console host, the program's real host on Windows: keys from the
// console's input events, the screen drawn into the console's cells, tones
// on the wave output, the clock from the system, and every way out restoring
// the console.
//
// It takes the console over: its input and output modes, the cursor,
// Ctrl-C. Ctrl-C and Ctrl-Break end the program without writing APP.TXT.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/open_host.h"
#include "platform/pc.h"
#include "platform/realclock.h"
#include "platform/wincon/ctrl_break.h"
#include "platform/wincon/keyrecord.h"
#include "platform/wincon/wave_speaker.h"
#include "platform/wincon/wincon_screen.h"

namespace pc {

namespace {

constexpr DWORD kEventsAtOnce = 64;

KeyRecord record_of(const KEY_EVENT_RECORD& e) {
  DWORD state = e.dwControlKeyState;
  KeyRecord k;
  k.down = e.bKeyDown != 0;
  k.scan = e.wVirtualScanCode;
  k.enhanced = (state & ENHANCED_KEY) != 0;
  k.ch = static_cast<char16_t>(e.uChar.UnicodeChar);
  k.shift = (state & SHIFT_PRESSED) != 0;
  k.left_ctrl = (state & LEFT_CTRL_PRESSED) != 0;
  k.right_ctrl = (state & RIGHT_CTRL_PRESSED) != 0;
  k.left_alt = (state & LEFT_ALT_PRESSED) != 0;
  k.right_alt = (state & RIGHT_ALT_PRESSED) != 0;
  return k;
}

class WinconHost : public RealTimeHost {
 public:
  WinconHost() : in_(GetStdHandle(STD_INPUT_HANDLE)), out_(GetStdHandle(STD_OUTPUT_HANDLE)), screen_(out_) {}

  bool open(std::string& why) {
    if (!GetConsoleMode(in_, &saved_in_mode_) || !GetConsoleMode(out_, &saved_out_mode_)) {
      why = "standard input and output are not a console";
      return false;
    }
    wake_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (wake_ == nullptr || !ctrlbreak::install(wake_)) {
      why = "cannot set up Ctrl-C handling";
      if (wake_ != nullptr) CloseHandle(wake_);
      return false;
    }
    // Processed input leaves Ctrl-C to the handler; window input reports resizes.
    DWORD in_mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                    (saved_in_mode_ & ENABLE_QUICK_EDIT_MODE);
    DWORD out_mode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    if (!SetConsoleMode(in_, in_mode) || !SetConsoleMode(out_, out_mode) || !screen_.open()) {
      why = "cannot set up the console";
      restore_modes();
      return false;
    }
    // Sleeps to the next timer tick to the millisecond, not to the scheduler's 15.6.
    timeBeginPeriod(1);
    speaker_ = std::make_unique<WaveSpeaker>();
    open_ = true;
    return true;
  }

  ~WinconHost() override { shut_down(); }

  void show(const Video& video) override {
    attend();
    shown_ = &video;
    screen_.show(video);
  }

  void speaker(unsigned hz) override {
    attend();
    speaker_->sound(hz);
  }

  void bell() override {
    attend();
    speaker_->bell();
  }

  void error_message(std::string_view text) override { held_error_ += text; }

 private:
  // What has come, without waiting: Ctrl-C, and the console's input read
  // into the queue whenever the PC calls, as the terminal host reads its own.
  void attend() override { wait_for_input(0); }

  // Waits up to timeout_ms (forever when negative) for input or Ctrl-C,
  // then takes what came.
  void wait_for_input(int timeout_ms) override {
    attend_break();
    HANDLE handles[2] = {in_, wake_};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms));
    attend_break();
    if (r == WAIT_FAILED) console_lost();
    if (r == WAIT_OBJECT_0) take_events();
  }

  static constexpr int kInterrupted = 130;  // as a shell reports SIGINT
  static constexpr int kConsoleLost = 2;
  static constexpr int kReadsAtOnce = 8;  // a flood is read a few buffers at a time

  // Reads the waiting input events into the queue: a full one drops keys,
  // and the tone says so once. Keys typed while the window is too small are
  // dropped, as the notice asks for a larger window first.
  void take_events() {
    for (int reads = 0; reads < kReadsAtOnce; ++reads) {
      DWORD waiting = 0;
      if (!GetNumberOfConsoleInputEvents(in_, &waiting) || waiting == 0) return;
      INPUT_RECORD records[kEventsAtOnce];
      DWORD got = 0;
      if (!ReadConsoleInputW(in_, records, kEventsAtOnce, &got)) console_lost();
      bool fits = screen_.fits();
      for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& rec = records[i];
        if (rec.EventType == WINDOW_BUFFER_SIZE_EVENT) {
          screen_.refit();
          if (shown_ != nullptr) screen_.show(*shown_);
          fits = screen_.fits();
        }
        if (rec.EventType != KEY_EVENT || !fits) continue;
        std::uint16_t word = key_record_word(record_of(rec.Event.KeyEvent));
        if (word == 0) continue;
        for (WORD n = rec.Event.KeyEvent.bKeyDown ? rec.Event.KeyEvent.wRepeatCount : 1; n > 0; --n) {
          if (keys.push_or_drop(word)) speaker_->bell();
        }
      }
    }
  }

  // Ctrl-C or Ctrl-Break: the end, with the status of an interrupt, which
  // main reports.
  void attend_break() {
    if (ctrlbreak::pressed()) throw HostGone(kInterrupted, true);
  }

  [[noreturn]] void console_lost() {
    held_error_ += "appgen: the console can no longer be read\n";
    throw HostGone(kConsoleLost);
  }

  void restore_modes() {
    SetConsoleMode(in_, saved_in_mode_);
    SetConsoleMode(out_, saved_out_mode_);
    ctrlbreak::uninstall();
    CloseHandle(wake_);
  }

  // Stops the tone, leaves the last screen with the cursor below it, restores
  // the console's modes and writes the held standard error text.
  void shut_down() {
    if (!open_) return;
    open_ = false;
    speaker_.reset();
    screen_.close();
    restore_modes();
    timeEndPeriod(1);
    FlushConsoleInputBuffer(in_);  // so that keys typed meanwhile do not land in the shell
    if (!held_error_.empty()) {
      if (held_error_.back() != '\n') held_error_ += '\n';
      std::fputs(held_error_.c_str(), stderr);
    }
  }

  HANDLE in_, out_;
  HANDLE wake_ = nullptr;
  DWORD saved_in_mode_ = 0, saved_out_mode_ = 0;
  WinconScreen screen_;
  std::unique_ptr<WaveSpeaker> speaker_;
  bool open_ = false;
  const Video* shown_ = nullptr;
  std::string held_error_;
};

}  // namespace

std::unique_ptr<Host> open_host(std::string& why) {
  auto host = std::make_unique<WinconHost>();
  if (!host->open(why)) return nullptr;
  return host;
}

void end_by_signal(int sig) {
  std::fflush(nullptr);
  std::_Exit(128 + sig);
}

}  // namespace pc
