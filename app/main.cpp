// appgen: the QuillMesh Application Generator.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/app.h"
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

void usage() {
  std::puts(
      "Usage: appgen\n"
      "\n"
      "Asks a bulletin board's particulars on a few screens and writes the\n"
      "application to the QuillMesh echo network as APP.TXT in the current\n"
      "directory. ZIP that file and upload it to your HUB or to the Central HUB.\n"
      "\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Exit status: 0 the application was written, 1 APP.TXT could not be\n"
      "written, 2 no usable terminal, 128+N ended by signal N.");
}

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
  // Any other command line is ignored, as the program always did.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      usage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("appgen (QuillMesh Application Generator) 1.0");
      return 0;
    }
  }

  std::string why;
  std::unique_ptr<pc::Host> terminal = open_host(why);
  if (!terminal) {
    std::fprintf(stderr, "appgen: %s\n", why.c_str());
    return kNoTerminal;
  }
  pc::reset(terminal.get());
  appstatus = kNotWrittenYet;
  int status = 0;
  try {
    status = appmain();
  } catch (const pc::TerminalGone& gone) {
    status = gone.status;  // hang-up, end of input or an ending signal
  }
  terminal.reset();  // restores the terminal, then writes any held error message
  // The terminal's interrupt or quit key ended the run; once the closing
  // screen has written APP.TXT there is nothing to warn of.
  if ((status == kInterrupted || status == kQuit) && appstatus == kNotWrittenYet)
    std::fputs("appgen: interrupted; APP.TXT was not written\n", stderr);
  return status;
}
