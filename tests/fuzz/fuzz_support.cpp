/*
 * Turns fuzz bytes into key presses on a headless PC and gives the targets their scratch
 * directory, guarded buffer and cursor checks. A target that edits a field calls start, which
 * resets the PC, queues the keys and then places the cursor. Scripting uses up the rest of the
 * input, so a target draws its other parameters before it.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/keytable.h"
#include "platform/pc.h"
#include "screen/screen.h"

namespace fuzz {

namespace {

constexpr std::uint8_t kPrintableEnd = 0x60;
constexpr std::uint8_t kTypedChar = 0xE0;
constexpr std::uint8_t kRawWord = 0xF0;

// The order counts: script_keys picks by position, wrapping round. The 128 bytes 0x60 to 0xDF over
// 39 keys give the first eleven four bytes each and the others three. Reordering changes what
// saved inputs mean.
constexpr std::uint16_t kNamedKeys[] = {
    bios::kEnter,     bios::kBackspace, bios::kDel,       bios::kIns,       bios::kLeft,
    bios::kRight,     bios::kHome,      bios::kEnd,       bios::kCtrlLeft,  bios::kCtrlRight,
    bios::kEsc,       bios::kTab,       bios::kShiftTab,  bios::kUp,        bios::kDown,
    bios::kPgUp,      bios::kPgDn,      bios::kCtrlHome,  bios::kCtrlEnd,   bios::kLineFeed,
    bios::kCtrlC,     bios::kCtrlBreak, bios::kCtrlPgUp,  bios::kCtrlPgDn,  bios::f(1),
    bios::f(2),       bios::f(3),       bios::f(4),       bios::f(5),       bios::f(6),
    bios::f(7),       bios::f(8),       bios::f(9),       bios::f(10),      bios::shift_f(1),
    bios::ctrl_f(2),  bios::alt_f(3),   0x1E00 /* Alt-A */, 0x7800 /* Alt-1 */,
};
constexpr std::size_t kNamedCount = std::size(kNamedKeys);

std::filesystem::path scratch_dir;

// Runs from atexit, hence the error_code overload: a failed removal is ignored instead of throwing
// during exit.
void remove_scratch_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_dir, ignored);
}

}  // namespace

void enter_scratch_dir(int* argc, char*** argv) {
  // Has to come before the change of directory below, since absolute resolves against the current
  // one.
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (arg.empty() || arg[0] == '-') continue;  // a flag, as -max_total_time=300
    (*argv)[i] = ::strdup(std::filesystem::absolute(arg).c_str());  // for the whole run, as argv lives
  }
  char name[] = "/tmp/appgen-fuzz-XXXXXX";
  FUZZ_CHECK(::mkdtemp(name) != nullptr);
  scratch_dir = name;
  std::filesystem::current_path(scratch_dir);
  std::atexit(remove_scratch_dir);
}

std::string in_text_mode(const char* bytes, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // Each line feed gains a carriage return, even after one already there: "\r\n" becomes
    // "\r\r\n".
    if (bytes[i] == '\n') text += '\r';
    text += bytes[i];
  }
  return text;
}

void script_keys(FuzzedDataProvider& data, pc::HeadlessHost& host) {
  const std::vector<std::uint8_t> bytes = data.ConsumeRemainingBytes<std::uint8_t>();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (b < kPrintableEnd) {
      host.press(bios::for_char(static_cast<std::uint8_t>(0x20 + b)));
    } else if (b >= kRawWord) {
      // A raw word cut short by the end of the input ends the script.
      if (i + 2 >= bytes.size()) break;
      host.press(pc::word(bytes[i + 1], bytes[i + 2]));
      i += 2;
    } else if (b >= kTypedChar) {
      if (i + 1 >= bytes.size()) break;
      host.press(bios::for_char(bytes[++i]));
    } else {
      // For example, 0x87 is 39 past 0x60 and wraps to index 0, Enter again.
      host.press(kNamedKeys[(b - kPrintableEnd) % kNamedCount]);
    }
  }
}

GuardedBuffer::GuardedBuffer(std::size_t size) : bytes_(size + 2 * kGuard, kGuardByte) {
  std::fill_n(data(), size, '#');
}

bool GuardedBuffer::guards_intact() const {
  auto is_guard = [](char c) { return c == kGuardByte; };
  return std::all_of(bytes_.begin(), bytes_.begin() + kGuard, is_guard) &&
         std::all_of(bytes_.end() - kGuard, bytes_.end(), is_guard);
}

bool GuardedBuffer::terminated_within(std::size_t limit) const {
  // The limit is capped at size(), so the search stays out of the rear guard.
  return std::memchr(bytes_.data() + kGuard, 0, std::min(limit, size())) != nullptr;
}

void start(CheckingHost& host, FuzzedDataProvider& data, int row, int col) {
  pc::reset(&host);
  script_keys(data, host);
  curlocat(row, col);
}

int cursor_row() { return pc::video().row[0]; }
int cursor_col() { return pc::video().col[0]; }

bool cursor_in_field(int row, int col, int width) {
  // Both ends count: width 5 at column 10 accepts 10 to 15.
  return cursor_row() == row && cursor_col() >= col && cursor_col() <= col + width;
}

}  // namespace fuzz
