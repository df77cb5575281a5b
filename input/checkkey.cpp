#include "input/input.h"
#include "platform/pc.h"

// CHECKKEY: 1 when a keystroke waits in the BIOS keyboard buffer (INT 16h
// function 01h, zero flag clear), else 0; the keystroke stays there.
int checkkey() {
  pc::Regs r;
  pc::set_hi(r.ax, 0x01);
  pc::interrupt(0x16, r);
  return r.zero ? 0 : 1;
}
