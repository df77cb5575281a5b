// appgen: the QuillMesh Application Generator.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/options.h"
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

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the terminal is touched.
  if (int status = options(argc, argv, stdout, stderr); status >= 0) return status;

  std::string why;
  std::unique_ptr<pc::Host> terminal = open_host(why);
  if (!terminal) {
    std::fprintf(stderr, "appgen: %s\n", why.c_str());
    return kNoTerminal;
  }
  pc::reset(terminal.get());
  appstatus = kNotWrittenYet;
  int status = 0;
  [[maybe_unused]] int ending_signal = 0;
  try {
    status = appmain();
  } catch (const pc::TerminalGone& gone) {
    status = gone.status;  // hang-up, end of input or an ending signal
    ending_signal = gone.signal;
  }
  // Once the closing screen has written APP.TXT, the work is done: an end
  // at its last key wait changes nothing. Before, the interrupt and quit
  // keys are told, after any message held.
  bool done = appstatus != kNotWrittenYet;
  if (!done && (status == kInterrupted || status == kQuit))
    terminal->error_message("appgen: interrupted; APP.TXT was not written\n");
  terminal.reset();  // restores the terminal, then writes the held messages
  if (done) return appstatus;
#ifndef _WIN32
  if (ending_signal != 0) pc::end_by_signal(ending_signal);
#endif
  return status;
}
