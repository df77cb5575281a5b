// A whole session of appgen on the headless host, with every answer typed a
// key at a time, and the page it shows at each wait for a key: the frames a
// terminal gets over one session, for the frame writer's tests against a
// terminal emulator and for the bytes benchmark's curses replay.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/keytable.h"
#include "platform/pc.h"

namespace session {

// What a key does, for the benchmark's phases.
enum class Kind { kTyped, kBackspace, kHubDigit, kEnter, kNextScreen, kReviewYes };

struct Key {
  std::string bytes;  // as a terminal sends it
  Kind kind;
};

// The keys of the session: the welcome screen, the two entry screens (one
// answer with a slip taken back by Backspace), a Node fed by a HUB, the
// closing text, Y at the review and the key that ends it.
inline std::vector<Key> keys() {
  std::vector<Key> out;
  auto text = [&](const std::string& s) {
    for (char ch : s) out.push_back({std::string(1, ch), Kind::kTyped});
  };
  auto enter = [&] { out.push_back({"\r", Kind::kEnter}); };
  auto next = [&] { out.push_back({"k", Kind::kNextScreen}); };
  next();  // welcome
  const char* first[] = {"Quill BBS", "Ann Sysop", "Bob Cosysop", "1 Main St", "Springfield", "IL", "62701"};
  for (const char* a : first) {
    text(a);
    if (a == first[2]) {
      text("x");
      out.push_back({"\x7f", Kind::kBackspace});
    }
    enter();
  }
  next();
  const char* second[] = {"217-555-0100", "217-555-0101", "217-555-0102", "14400",
                          "24 hours",     "Wildcat",      "FrontDoor",    "FidoNet"};
  for (const char* a : second) {
    text(a);
    enter();
  }
  next();
  out.push_back({"3", Kind::kHubDigit});
  enter();
  text("Quill Central");
  enter();
  next();
  enter();  // the closing text
  out.push_back({"Y", Kind::kReviewYes});
  next();  // the key that ends it
  return out;
}

// The BIOS word that a key's bytes give (DEL is the Backspace key).
inline std::uint16_t word_of(const Key& k) {
  return k.bytes == "\x7f" ? bios::for_char(8) : bios::for_char(static_cast<std::uint8_t>(k.bytes[0]));
}

// The page and cursor the terminal is to show.
struct Frame {
  pc::Cell cells[pc::kRows][pc::kMaxCols];
  int cursor_row, cursor_col;
  bool cursor_on;
  int cols;
  std::size_t keys_read;  // how many of the session's keys the program had read
};

// The headless host keeping every page shown, as the terminal host would show it.
class Recorder : public pc::HeadlessHost {
 public:
  std::vector<Frame> frames;
  std::size_t keys_total = 0;
  void show(const pc::Video& video) override {
    HeadlessHost::show(video);
    int page = video.active_page % pc::kPages;
    Frame f;
    for (int r = 0; r < pc::kRows; ++r)
      for (int c = 0; c < pc::kMaxCols; ++c) f.cells[r][c] = video.cells[page][r][c];
    f.cursor_row = video.row[page];
    f.cursor_col = video.col[page];
    f.cols = video.cols;
    f.cursor_on = f.cursor_row < pc::kRows && f.cursor_col < video.cols;
    f.keys_read = keys_total - keys_left();
    frames.push_back(f);
  }
};

// Runs the session (in the current directory, where APP.TXT is written) and
// gives its frames, each with the number of keys read before it. False when the program did not end with the last key.
inline bool record(std::vector<Frame>& frames) {
  Recorder host;
  pc::reset(&host);
  std::memset(&info, 0, sizeof info);
  loop = 0;
  appstatus = 0;
  for (const Key& k : keys()) host.press(word_of(k));
  host.keys_total = host.keys_left();
  bool ended = appmain() == 0 && host.keys_left() == 0;
  pc::reset(nullptr);
  frames = std::move(host.frames);
  return ended;
}

}  // namespace session
