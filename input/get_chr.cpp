#include "input/input.h"
#include "screen/screen.h"

namespace {

bool admitted(int inclass, int ch) {
  bool white_space = ch == ' ' || (ch >= 9 && ch <= 13);
  switch (inclass) {
    case 1:
      return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || white_space;
    case 2:
      return (ch >= '0' && ch <= '9') || ch == ' ';
    default:
      return true;
  }
}

}  // namespace

// GET_CHR: the key code of the next keystroke, waiting for one. Extended keys
// go to their hook, which may change the code; an ordinary character that
// the input class does not admit sounds the error tone and gives 0.
int get_chr(int inclass) {
  while (checkkey() == 0) chr_exit();

  int code = 0;
  if (getkey(&code) == 1) {
    code = -code;
    switch (code) {
      case -59: f1_exit(&code); break;
      case -60: f2_exit(&code); break;
      case -61: f3_exit(&code); break;
      case -62: f4_exit(&code); break;
      case -63: f5_exit(&code); break;
      case -64: f6_exit(&code); break;
      case -65: f7_exit(&code); break;
      case -66: f8_exit(&code); break;
      case -67: f9_exit(&code); break;
      case -68: f10_exit(&code); break;
      default: ext_exit(&code); break;
    }
    return code;
  }

  if (code == 8 || code == 13) return code;
  if (!admitted(inclass, code)) {
    beep();
    return 0;
  }
  return code;
}
