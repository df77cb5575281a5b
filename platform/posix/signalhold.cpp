#include "platform/posix/signalhold.h"

#include <initializer_list>

namespace dos {

void hold_signals(SignalHold& hold) {
  sigset_t held;
  sigfillset(&held);
  // A fault is delivered at once whatever the mask says; and SIGXFSZ is
  // ignored instead, since a held one would stay pending and kill on release.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGXFSZ})
    sigdelset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &hold.old_mask);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &hold.old_xfsz);
}

void release_signals(const SignalHold& hold) {
  sigaction(SIGXFSZ, &hold.old_xfsz, nullptr);
  sigprocmask(SIG_SETMASK, &hold.old_mask, nullptr);
}

}  // namespace dos
