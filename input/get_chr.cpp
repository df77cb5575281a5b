#include "input/input.h"
#include "input/keycodes.h"
#include "screen/screen.h"

namespace {

bool admitted(int inclass, int ch) {
  // Tab, line feed, vertical tab, form feed and carriage return.
  bool white_space = ch == ' ' || (ch >= key::kTab && ch <= key::kEnter);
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
      case key::kF1: f1_exit(&code); break;
      case key::kF2: f2_exit(&code); break;
      case key::kF3: f3_exit(&code); break;
      case key::kF4: f4_exit(&code); break;
      case key::kF5: f5_exit(&code); break;
      case key::kF6: f6_exit(&code); break;
      case key::kF7: f7_exit(&code); break;
      case key::kF8: f8_exit(&code); break;
      case key::kF9: f9_exit(&code); break;
      case key::kF10: f10_exit(&code); break;
      default: ext_exit(&code); break;
    }
    return code;
  }

  if (code == key::kBackspace || code == key::kEnter) return code;
  if (!admitted(inclass, code)) {
    beep();
    return 0;
  }
  return code;
}
