#include "input/input.h"
#include "input/keycodes.h"

// Takes one keystroke out of the BIOS keyboard buffer (INT 16h function 00h,
// which waits for one). Stores the character code, the scan code of an
// extended key, or 3 for Ctrl-C and Ctrl-Break; returns 1 for those, 0 for an
// ordinary keystroke.
int getkey(int* code) {
  regblock regs{};  // ds 0, es 0: keep the current segments; ah 0: read a keystroke
  gdosint(0x16, &regs, &regs);
  int ch = regs.al;
  int scan = regs.ah;
  if (ch != 0) {
    *code = ch;
    return ch == key::kCtrlCChar ? 1 : 0;
  }
  *code = scan != 0 ? scan : key::kCtrlCChar;  // both 0: the BIOS's Ctrl-Break entry
  return 1;
}
