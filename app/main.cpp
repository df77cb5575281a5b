// appgen: the QuillMesh Application Generator.
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/options.h"
#include "app/plain.h"
#include "platform/host.h"
#include "platform/open_host.h"
#include "platform/pc.h"

namespace {

constexpr int kNoTerminal = 2;

// appstatus until the closing screen has written APP.TXT (0) or failed to (1).
constexpr int kNotWrittenYet = -1;

// How a run ended: its exit status, and whether the interrupt or quit key ended it.
struct Ending {
  int status = 0;
  bool interrupted = false;
};

// The screens, on the terminal or the console window.
Ending run_screens() {
  std::string why;
  std::unique_ptr<pc::Host> terminal = pc::open_host(why);
  if (!terminal) {
    std::fprintf(stderr, "appgen: %s\n", why.c_str());
    std::fputs("appgen: 'appgen --plain' asks the same questions as plain lines of text\n", stderr);
    return {kNoTerminal};
  }
  pc::reset(terminal.get());
  Ending end;
  try {
    end.status = appmain();
  } catch (const pc::HostGone& gone) {
    end = {gone.status, gone.interrupted};  // hang-up, end of input or an ending signal
  }
  terminal.reset();  // restores the terminal, then writes any held error message
  return end;
}

// The plain lines on standard input and output; the PC needs no host, as
// nothing is drawn and no key is read.
Ending run_plain() {
  pc::reset(nullptr);
  std::unique_ptr<PlainLines> lines = open_plain_lines();
  try {
    return {plainmain(*lines)};
  } catch (const pc::HostGone& gone) {
    return {gone.status, gone.interrupted};  // an ending signal, Ctrl-C
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the terminal is touched.
  cmdline::parsed line;
  if (int status = options(argc, argv, stdout, stderr, line); status >= 0) return status;

  appstatus = kNotWrittenYet;
  Ending end = line.has("plain") ? run_plain() : run_screens();
  // The interrupt or quit key ended the run; once APP.TXT has been written
  // there is nothing to warn of.
  if (end.interrupted && appstatus == kNotWrittenYet)
    std::fputs("appgen: interrupted; APP.TXT was not written\n", stderr);
  return end.status;
}
