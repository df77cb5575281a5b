// What the fuzz targets share: the report of a broken invariant; fuzz bytes
// turned into BIOS keyboard words, with the editing keys frequent; a
// headless host that checks a target's invariants each time the program asks
// for a key; and a buffer between guard bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

// Stops the process with a message when an invariant does not hold, so that
// libFuzzer records the input.
#define FUZZ_CHECK(cond)                                                                \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      __builtin_trap();                                                                 \
    }                                                                                   \
  } while (0)

namespace fuzz {

// Scripts the bytes of data that the arguments left (FuzzedDataProvider
// takes those from the end) as keys, in their order:
//   0x00-0x5F  the printable character 0x20 + b (0x7F, Ctrl-Backspace, included)
//   0x60       Enter; 0x61-0xDF the other named keys, editing keys first
//   0xE0-0xEF  the next byte as a typed character (control codes, 128 to 255)
//   0xF0-0xFF  the next two bytes as a raw BIOS word, high byte first
void script_keys(FuzzedDataProvider& data, pc::HeadlessHost& host);

// A headless host that runs check before every keyboard read, so that an
// invariant holds at each key and not only at the end.
class CheckingHost : public pc::HeadlessHost {
 public:
  std::function<void()> check;
  std::vector<std::uint16_t> read_keys(int timeout_ms) override {
    if (check) check();
    return HeadlessHost::read_keys(timeout_ms);
  }
};

// Powers the PC on with host, scripts the rest of data as keys and places
// the cursor on row and col, where the editor under test starts.
void start(CheckingHost& host, FuzzedDataProvider& data, int row, int col);

// Room for size bytes, filled with a non-zero byte so that a missing
// terminator shows, between guard bytes that nothing may write.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t size);
  char* data() { return bytes_.data() + kGuard; }
  std::size_t size() const { return bytes_.size() - 2 * kGuard; }
  bool guards_intact() const;
  // Whether a zero byte lies within the first limit bytes.
  bool terminated_within(std::size_t limit) const;

 private:
  static constexpr std::size_t kGuard = 16;
  static constexpr char kGuardByte = static_cast<char>(0xA5);
  std::vector<char> bytes_;
};

// A new scratch directory as the current one for the whole run, removed
// when the process exits: where the targets that write APP.TXT write it.
// The command line's paths (the corpus directories, a file to run), which
// libFuzzer reads after this, are made absolute first, so that the ones given
// relative to where the run started still name the same.
void enter_scratch_dir(int* argc, char*** argv);

// Bytes as a text-mode stream writes them: every 0x0A as 0x0D 0x0A.
std::string in_text_mode(const char* bytes, std::size_t size);

// The cursor of page 0, which the editors draw at.
int cursor_row();
int cursor_col();

// Whether the cursor stands on the field of width cells from row, col or on
// the cell after it.
bool cursor_in_field(int row, int col, int width);

}  // namespace fuzz
