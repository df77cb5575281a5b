// appgen: the QuillMesh Application Generator.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/options.h"
#include "app/plain.h"
#include "platform/host.h"
#include "platform/pc.h"
#ifdef _WIN32
#include "platform/win32/console_host.h"
#else
#include "platform/terminal_host.h"
#endif

namespace {

constexpr int kNoTerminal = 2;
constexpr int kInterrupted = 128 + SIGINT;  // on Windows, the console host's Ctrl-C and Ctrl-Break
#ifdef SIGQUIT
constexpr int kQuit = 128 + SIGQUIT;
#else
constexpr int kQuit = kInterrupted;  // Windows has no quit signal
#endif

// appstatus until the closing screen has written APP.TXT (0) or failed to (1).
constexpr int kNotWrittenYet = -1;

// The host of this platform: the console window on Windows, the terminal elsewhere.
std::unique_ptr<pc::Host> open_host(std::string& why) {
#ifdef _WIN32
  return pc::open_console_host(why);
#else
  return pc::open_terminal_host(why);
#endif
}

// The screens, on the terminal or the console window.
int run_screens() {
  std::string why;
  std::unique_ptr<pc::Host> terminal = open_host(why);
  if (!terminal) {
    std::fprintf(stderr, "appgen: %s\n", why.c_str());
    std::fputs("appgen: 'appgen --plain' asks the same questions as plain lines of text\n", stderr);
    return kNoTerminal;
  }
  pc::reset(terminal.get());
  int status = 0;
  try {
    status = appmain();
  } catch (const pc::TerminalGone& gone) {
    status = gone.status;  // hang-up, end of input or an ending signal
  }
  terminal.reset();  // restores the terminal, then writes any held error message
  return status;
}

// The plain lines on standard input and output; the PC needs no host, as
// nothing is drawn and no key is read.
int run_plain() {
  pc::reset(nullptr);
  std::unique_ptr<PlainLines> lines = open_plain_lines();
  try {
    return plainmain(*lines);
  } catch (const pc::TerminalGone& gone) {
    return gone.status;  // an ending signal, Ctrl-C
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the terminal is touched.
  bool plain = false;
  if (int status = options(argc, argv, stdout, stderr, &plain); status >= 0) return status;

  appstatus = kNotWrittenYet;
  int status = plain ? run_plain() : run_screens();
  // The terminal's interrupt or quit key ended the run; once APP.TXT has
  // been written there is nothing to warn of.
  if ((status == kInterrupted || status == kQuit) && appstatus == kNotWrittenYet)
    std::fputs("appgen: interrupted; APP.TXT was not written\n", stderr);
  return status;
}
