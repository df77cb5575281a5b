// appgen: the QuillMesh Application Generator.
#include <cstdio>
#include <cstring>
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
constexpr int kWriteFailed = 1;

// appstatus until the closing screen has written APP.TXT (0) or failed to (1).
constexpr int kNotWrittenYet = -1;

constexpr char kInterrupted[] = "appgen: interrupted; APP.TXT was not written\n";

// How a run ended: its exit status, whether the interrupt or quit key ended
// it, and the signal that the program is then to end by (0: none).
struct Ending {
  int status = 0;
  bool interrupted = false;
  int signal = 0;
};

// Once APP.TXT has been written the work is done: an end that comes after
// it changes nothing.
Ending ending_of(const pc::HostGone& gone) {
  if (appstatus != kNotWrittenYet) return {appstatus};
  return {gone.status, gone.interrupted, gone.signal};
}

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
    end = ending_of(gone);  // hang-up, end of input or an ending signal
  }
  // The interrupt and quit keys are told, after any message held.
  if (end.interrupted) terminal->error_message(kInterrupted);
  terminal.reset();  // restores the terminal, then writes the held messages
  return end;
}

// The plain lines on standard input and output; the PC needs no host, as
// nothing is drawn and no key is read.
Ending run_plain() {
  pc::reset(nullptr);
  std::unique_ptr<PlainLines> lines = pc::open_lines();
  Ending end;
  try {
    end.status = plainmain(*lines);
  } catch (const pc::HostGone& gone) {
    end = ending_of(gone);  // an ending signal, Ctrl-C
  }
  lines.reset();  // the signals' handlers put back
  if (end.interrupted) std::fputs(kInterrupted, stderr);
  // A write to standard output may fail only at its close (NFS, a quota).
  if (int error = cmdline::close_stdout(); error != 0 && end.signal == 0) {
    std::fprintf(stderr, "appgen: write error: %s%s\n", std::strerror(error),
                 appstatus == 0 ? "; APP.TXT was written all the same" : "");
    end.status = kWriteFailed;
  }
  return end;
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the terminal is touched.
  cmdline::parsed line;
  if (int status = options(argc, argv, stdout, stderr, line); status >= 0) {
    if (status == cmdline::kWriteError) return status;  // told already
    int error = cmdline::close_stdout();  // the --help text may fail only at the close
    if (error == 0) return status;
    std::fprintf(stderr, "appgen: cannot write the output: %s\n", std::strerror(error));
    return cmdline::kWriteError;
  }

  appstatus = kNotWrittenYet;
  Ending end = line.has("plain") ? run_plain() : run_screens();
  // So that the parent sees the signal, as a shell's loop needs to stop.
  if (end.signal != 0) pc::end_by_signal(end.signal);
  return end.status;
}
