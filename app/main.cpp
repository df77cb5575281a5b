// appgen: the QuillMesh Application Generator.
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/options.h"
#include "platform/host.h"
#include "platform/open_host.h"
#include "platform/pc.h"

namespace {

constexpr int kNoTerminal = 2;

// appstatus until the closing screen has written APP.TXT (0) or failed to (1).
constexpr int kNotWrittenYet = -1;

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the terminal is touched.
  if (int status = options(argc, argv, stdout, stderr); status >= 0) return status;

  std::string why;
  std::unique_ptr<pc::Host> terminal = pc::open_host(why);
  if (!terminal) {
    std::fprintf(stderr, "appgen: %s\n", why.c_str());
    return kNoTerminal;
  }
  pc::reset(terminal.get());
  appstatus = kNotWrittenYet;
  int status = 0;
  bool interrupted = false;
  [[maybe_unused]] int ending_signal = 0;
  try {
    status = appmain();
  } catch (const pc::HostGone& gone) {
    status = gone.status;  // hang-up, end of input or an ending signal
    interrupted = gone.interrupted;
    ending_signal = gone.signal;
  }
  // Once the closing screen has written APP.TXT, the work is done: an end
  // at its last key wait changes nothing. Before, the interrupt and quit
  // keys are told, after any message held.
  bool done = appstatus != kNotWrittenYet;
  if (!done && interrupted) terminal->error_message("appgen: interrupted; APP.TXT was not written\n");
  terminal.reset();  // restores the terminal, then writes the held messages
  if (done) return appstatus;
#ifndef _WIN32
  if (ending_signal != 0) pc::end_by_signal(ending_signal);
#endif
  return status;
}
