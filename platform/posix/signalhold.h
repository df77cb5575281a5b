// While a file is being replaced: the signals that would end the program are
// held back, so that it ends only once the old file or the new one is in place
// and the temporary file is gone; and SIGXFSZ is ignored, so that a file size
// limit fails the write with EFBIG instead of killing the program.
#pragma once

#include <signal.h>

namespace dos {

struct SignalHold {
  sigset_t old_mask;
  struct sigaction old_xfsz;
};

void hold_signals(SignalHold& hold);

// Puts back the mask and the SIGXFSZ action; a signal that came meanwhile is
// delivered now.
void release_signals(const SignalHold& hold);

}  // namespace dos
