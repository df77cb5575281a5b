// The bytes of a whole session on the terminal: appgen with every answer
// typed a key at a time, against ncurses redrawing the same screens (the
// limit: curses' own optimiser, with its scrolling allowed) and against the
// peer form programs (whiptail and dialog, a box for each question, where
// installed), each on its own 80 x 25 pseudo-terminal. Per phase: the start
// (to the first screen), typing (characters and Backspace in fields),
// screen changes (Enter, the keys that go on, Y at the review) and the exit
// (the last key, the program's end); appgen keeps its last screen on the
// shell's screen, counted apart. Then the seconds that takes at 9,600 and
// 2,400 bit/s (ten bits a byte), and single keys: Backspace in a text
// field, the HUB type's digit and Y at the review, which scrolls the page.
//
// Each key is sent when the program waits for one, and its bytes are those
// the program writes until it waits again (read the key, waits in a poll or
// read of the terminal, nothing more to read from it).
//
// Usage: session_bytes APPGEN [TERM...] (default xterm-256color vt100).
#include <fcntl.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/session_frames.h"

namespace {

using session::Kind;

enum Phase { kStart, kTyping, kScreenChanges, kExit, kPhases };
const char* const kPhaseNames[kPhases] = {"start", "typing", "screen changes", "exit"};

Phase phase_of(Kind k) {
  return k == Kind::kTyped || k == Kind::kBackspace || k == Kind::kHubDigit ? kTyping : kScreenChanges;
}

long proc_io(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (in >> name >> value)
    if (name == std::string(field) + ":") return value;
  return -1;
}

// Asleep in a wait for the terminal: read of standard input, poll, select and their kin.
bool waits(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string nr, a0;
  if (!(in >> nr >> a0)) return false;
  if (nr == "0") return a0 == "0x0";
  return nr == "7" || nr == "23" || nr == "270" || nr == "271" || nr == "232" || nr == "281";
}

// An 80 x 25 pseudo-terminal that outlives the programs run on it one after another.
class Pty {
 public:
  Pty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    close(master_);
    close(slave_);
  }

  // Starts a program (or, with argv empty, runs child() in a fork) on the terminal.
  pid_t start(const std::vector<std::string>& argv, const std::string& term, void (*child)() = nullptr) {
    std::fflush(nullptr);  // else a forked child writes out what stdio holds of ours
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(master_);
      setenv("TERM", term.c_str(), 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      if (child != nullptr) {
        child();
        _exit(0);
      }
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    pid_ = pid;
    return pid;
  }

  // The bytes the program writes from now until it waits for a key again
  // (having read at least reads_before + 1 times) or ends.
  std::string settle(long reads_before) {
    std::string got;
    for (;;) {
      drain(got);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        drain(got);
        return got;
      }
      if (proc_io(pid_, "syscr") > reads_before && waits(pid_)) {
        // Asleep with nothing more to read: what it wrote last may still be
        // on its way through the terminal, so give it a moment to come.
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 30) == 0 && waits(pid_)) return got;
        continue;
      }
      pollfd p{master_, POLLIN, 0};
      poll(&p, 1, 1);
    }
  }

  // Sends a key and gives the bytes the program writes for it.
  std::string key(const std::string& bytes) {
    long reads = proc_io(pid_, "syscr");
    if (write(master_, bytes.data(), bytes.size()) < 0) std::abort();
    return settle(reads);
  }

  bool running() const { return pid_ > 0; }

 private:
  void drain(std::string& got) {
    char buf[4096];
    ssize_t n;
    while ((n = read(master_, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
};

// The figures of one program's session.
struct Result {
  long phase[kPhases] = {};
  long kept = 0;                  // of the exit: the last screen written again on the shell's screen
  std::map<Kind, long> first_of;  // the bytes of the first key of a kind
  bool ran = false;
};

void count_key(Result& r, const session::Key& k, const std::string& bytes, bool last) {
  r.phase[last ? kExit : phase_of(k.kind)] += static_cast<long>(bytes.size());
  if (!r.first_of.count(k.kind)) r.first_of[k.kind] = static_cast<long>(bytes.size());
}

// appgen itself, in a scratch directory of its own.
Result run_appgen(const std::string& appgen, const std::string& term, const std::string& rmcup) {
  Result r;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("session_bytes." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Pty pty;
  pty.start({appgen}, term);
  r.phase[kStart] = static_cast<long>(pty.settle(0).size());
  std::vector<session::Key> keys = session::keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string bytes = pty.key(keys[i].bytes);
    bool last = i + 1 == keys.size();
    count_key(r, keys[i], bytes, last);
    if (last && !rmcup.empty()) {
      std::size_t at = bytes.rfind(rmcup);
      if (at != std::string::npos) r.kept = static_cast<long>(bytes.size() - at - rmcup.size());
    }
  }
  r.ran = !pty.running();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  return r;
}

// The screens of the session, the one after each key (the first before any).
std::vector<session::Frame> replay_screens;

// ncurses drawing each screen in turn, one refresh a key, with everything
// its optimiser may use allowed; the glyphs as appgen shows them.
void ncurses_child() {
  std::setlocale(LC_ALL, "");
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) _exit(1);
  raw();
  noecho();
  nonl();
  typeahead(-1);  // as appgen: no poll of the keyboard in the middle of a refresh
  idlok(stdscr, TRUE);
  idcok(stdscr, TRUE);
  if (has_colors()) start_color();
  std::map<int, int> pairs;
  for (std::size_t i = 0; i < replay_screens.size(); ++i) {
    const session::Frame& f = replay_screens[i];
    for (int row = 0; row < pc::kRows; ++row)
      for (int col = 0; col < f.cols; ++col) {
        pc::Cell cell = f.cells[row][col];
        attr_t attrs = A_NORMAL;
        short pair = 0;
        if (cell.attr != 0x07) {
          if (has_colors()) {
            int key = cell.attr & 0x7F;
            if (!pairs.count(key)) {
              static const short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
              int n = static_cast<int>(pairs.size()) + 1;
              init_pair(static_cast<short>(n), kAnsi[cell.attr & 7], kAnsi[cell.attr >> 4 & 7]);
              pairs[key] = n;
            }
            pair = static_cast<short>(pairs[key]);
            if (cell.attr & 8) attrs |= A_BOLD;
          } else {
            if (cell.attr & 0x70) attrs |= A_REVERSE;
            if (cell.attr & 8) attrs |= A_BOLD;
          }
        }
        wchar_t wc[2] = {static_cast<wchar_t>(pc::cp437_to_unicode(cell.ch)), 0};
        cchar_t cc;
        setcchar(&cc, wc, attrs, pair, nullptr);
        mvadd_wch(row, col, &cc);
      }
    curs_set(f.cursor_on ? 1 : 0);
    if (f.cursor_on) move(f.cursor_row, f.cursor_col);
    refresh();
    char key;
    if (read(0, &key, 1) != 1) break;
  }
  endwin();
  delscreen(s);
}

Result run_ncurses(const std::string& term) {
  Result r;
  Pty pty;
  pty.start({}, term, ncurses_child);
  r.phase[kStart] = static_cast<long>(pty.settle(0).size());
  std::vector<session::Key> keys = session::keys();
  for (std::size_t i = 0; i < keys.size(); ++i) count_key(r, keys[i], pty.key(keys[i].bytes), i + 1 == keys.size());
  r.ran = !pty.running();
  return r;
}

// A peer's session: a box for each question, run one after another on the
// same terminal; the keys that end a box start the next.
struct Box {
  std::vector<std::string> args;  // after the program's name
  std::vector<session::Key> keys;
};

std::vector<Box> peer_boxes() {
  const char* labels[] = {"BBS Name:",
                          "Sysop:",
                          "Co-Sysop:",
                          "Address:",
                          "City:",
                          "State:",
                          "Zipcode:",
                          "Data phone:",
                          "Voice phone:",
                          "Fax phone:",
                          "Top speed:",
                          "Hours:",
                          "BBS software:",
                          "Mailer:",
                          "Other NET's you ECHO:",
                          "What HUB will you receive mail from:"};
  std::vector<session::Key> keys = session::keys();
  std::vector<Box> boxes;
  std::size_t label = 0;
  bool open = false;  // the last box still takes keys (an input box or the menu)
  auto box = [&](std::vector<std::string> args, bool takes_keys) {
    boxes.push_back({std::move(args), {}});
    open = takes_keys;
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    session::Key k = keys[i];
    bool first = i == 0, last = i + 1 == keys.size();
    if (first) {
      box({"--title", "QuillMesh", "--msgbox", "We are glad that you chose to ECHO QuillMesh.", "20", "76"}, false);
      k.bytes = "\r";
    } else if (last) {
      box({"--msgbox", "Press Enter to exit.", "10", "60"}, false);
      k.bytes = "\r";
    } else if (k.kind == Kind::kNextScreen) {
      continue;  // a box ends with its own Enter
    } else if (k.kind == Kind::kReviewYes) {
      box({"--yesno", "Is everything correct?", "10", "60"}, false);
      k.bytes = "\r";
    } else if (k.kind == Kind::kHubDigit) {
      box({"--menu", "HUB type:", "12", "40", "3", "1", "Regional HUB", "2", "Local HUB", "3", "Node"}, true);
    } else if (k.kind == Kind::kEnter && !open) {
      box({"--msgbox", "Again, thank you for taking the time.", "10", "60"}, false);
    } else if (!open) {
      box({"--inputbox", labels[std::min(label++, std::size(labels) - 1)], "10", "60"}, true);
    }
    boxes.back().keys.push_back(k);
    if (k.kind == Kind::kEnter) open = false;
  }
  return boxes;
}

Result run_peer(const std::string& program, const std::string& term) {
  Result r;
  Pty pty;
  std::vector<Box> boxes = peer_boxes();
  std::string pending;  // bytes of the key that ended the box before
  session::Key ending{"", Kind::kEnter};
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), boxes[b].args.begin(), boxes[b].args.end());
    pty.start(argv, term);
    std::string start = pty.settle(0);
    if (b == 0) {
      r.phase[kStart] += static_cast<long>(start.size());
    } else {
      count_key(r, ending, pending + start, false);
    }
    for (std::size_t k = 0; k < boxes[b].keys.size(); ++k) {
      std::string bytes = pty.key(boxes[b].keys[k].bytes);
      if (k + 1 < boxes[b].keys.size()) {
        count_key(r, boxes[b].keys[k], bytes, false);
      } else if (b + 1 == boxes.size()) {
        count_key(r, boxes[b].keys[k], bytes, true);
      } else {
        pending = bytes;
        ending = boxes[b].keys[k];
      }
    }
    if (pty.running()) {
      std::fprintf(stderr, "%s: box %zu did not end\n", program.c_str(), b);
      return r;
    }
  }
  r.ran = true;
  return r;
}

std::string terminfo(const std::string& term, const char* cap) {
  std::string cmd = "tput -T " + term + " " + cap + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

void print_table(const std::string& term, const std::vector<std::pair<std::string, Result>>& results) {
  std::printf("\nTERM=%s, bytes (smaller is better)\n%-32s", term.c_str(), "");
  for (const auto& [name, r] : results) std::printf("%10s", name.c_str());
  std::printf("%16s\n", "appgen/ncurses");
  const Result& us = results[0].second;
  const Result& limit = results[1].second;
  auto line = [&](const char* label, auto value) {
    std::printf("%-32s", label);
    for (const auto& [name, r] : results) std::printf("%10ld", r.ran ? value(r) : -1L);
    long a = value(us), b = value(limit);
    if (b > 0) {
      std::printf("%16.2f\n", static_cast<double>(a) / static_cast<double>(b));
    } else {
      std::printf("%16s\n", "-");
    }
  };
  auto total = [](const Result& r) {
    return r.phase[kStart] + r.phase[kTyping] + r.phase[kScreenChanges] + r.phase[kExit] - r.kept;
  };
  for (int p = 0; p < kPhases; ++p) {
    std::string label = kPhaseNames[p];
    if (p == kExit) label += " (without the kept screen)";
    line(label.c_str(), [p](const Result& r) { return r.phase[p] - (p == kExit ? r.kept : 0); });
  }
  line("kept last screen", [](const Result& r) { return r.kept; });
  line("total (without the kept screen)", total);
  auto seconds = [&](const char* label, int bits_per_second) {
    std::printf("%-32s", label);
    for (const auto& [name, r] : results)
      std::printf("%10.1f", static_cast<double>(total(r) + r.kept) * 10 / bits_per_second);
    std::printf("\n");
  };
  seconds("all of it at 9,600 bit/s, s", 9600);
  seconds("all of it at 2,400 bit/s, s", 2400);
  line("Backspace in a text field", [](const Result& r) { return r.first_of.at(Kind::kBackspace); });
  line("the HUB type's digit", [](const Result& r) { return r.first_of.at(Kind::kHubDigit); });
  line("Y at the review (the scroll)", [](const Result& r) { return r.first_of.at(Kind::kReviewYes); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: session_bytes APPGEN [TERM...]\n");
    return 2;
  }
  std::string appgen = std::filesystem::absolute(argv[1]);
  std::vector<std::string> terms;
  for (int i = 2; i < argc; ++i) terms.push_back(argv[i]);
  if (terms.empty()) terms = {"xterm-256color", "vt100"};

  // The screens, from the same session on the headless host.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("session_frames." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::vector<session::Frame> frames;
  bool ended = session::record(frames);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  if (!ended) {
    std::fprintf(stderr, "session_bytes: the session did not end with its last key\n");
    return 1;
  }
  std::size_t keys = session::keys().size();
  // The screen after key i: the last one shown before key i + 1 was read.
  for (std::size_t i = 0; i < keys; ++i)
    for (const session::Frame& f : frames)
      if (f.keys_read <= i) {
        replay_screens.resize(i + 1, f);
        replay_screens[i] = f;
      }
  std::printf("a session of %zu keys, %zu screens", keys, replay_screens.size());
  for (const std::string& term : terms) {
    std::vector<std::pair<std::string, Result>> results;
    results.emplace_back("appgen", run_appgen(appgen, term, terminfo(term, "rmcup")));
    results.emplace_back("ncurses", run_ncurses(term));
    for (const char* peer : {"whiptail", "dialog"})
      if (installed(peer)) results.emplace_back(peer, run_peer(peer, term));
    print_table(term, results);
  }
  return 0;
}
