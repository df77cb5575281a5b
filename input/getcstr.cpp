#include "input/input.h"
#include "input/keycodes.h"
#include "screen/screen.h"

namespace {

// The keys an exit-key mask can select, from the largest weight down.
struct ExitKey {
  int weight;
  int code;
};

constexpr ExitKey kExitKeys[] = {
    {1024, key::kDown},
    {512, key::kUp},
    {256, key::kRight},
    {128, key::kLeft},
    {64, key::kEnd},
    {32, key::kHome},
    {16, key::kShiftTab},
    {8, key::kTab},
    {4, key::kPgUp},
    {2, key::kPgDn},
    {1, key::kEnter},
};
constexpr int kExitKeyCount = sizeof kExitKeys / sizeof kExitKeys[0];

bool erases(int code, int bsmode) {
  if (bsmode == -1) return false;
  if (code == key::kBackspace) return bsmode != 1;
  return bsmode != 0;  // Del
}

void refuse(int beep_sw) {
  if (beep_sw != 0) shrtbeep();
}

}  // namespace

// Reads one free-text answer at the cursor into buffer, which it empties
// first. Ends on a key of the exit set (not stored), on termchar (stored),
// or with -2 on a full field when stay_sw is 0; -1 for a maxlen outside 1
// to 2000, with the buffer untouched. Refused keys sound shrtbeep when
// beep_sw is not 0.
int getcstr(int maxlen, int exitmask, signed char termchar, int beep_sw, int bsmode, char* buffer,
            int stay_sw) {
  if (maxlen < 1 || maxlen > 2000) return -1;
  buffer[0] = '\0';

  // A weight is selected when the rest of the mask is at least that weight,
  // so a negative mask selects none and a mask above the sum selects all.
  bool exits[kExitKeyCount];
  int rest = exitmask;
  for (int i = 0; i < kExitKeyCount; ++i) {
    exits[i] = rest >= kExitKeys[i].weight;
    if (exits[i]) rest -= kExitKeys[i].weight;
  }

  int count = 0;
  for (;;) {
    int code = get_chr(0);
    if (code == key::kNone) continue;

    for (int i = 0; i < kExitKeyCount; ++i) {
      if (exits[i] && code == kExitKeys[i].code) return code;
    }

    if (code == termchar) {  // may follow a full field
      wrtch(1, termchar);
      curfwd();
      buffer[count] = static_cast<char>(code);
      buffer[count + 1] = '\0';
      return termchar;
    }

    if (code == key::kBackspace || code == key::kDel) {
      if (erases(code, bsmode) && count > 0) {
        curback();
        wrtch(1, ' ');  // the cursor stays on the erased cell
        buffer[--count] = '\0';
      } else {
        refuse(beep_sw);
      }
      continue;
    }
    if (count >= maxlen || code < 0) {  // a full field, or an extended key outside the exit set
      refuse(beep_sw);
      continue;
    }

    buffer[count++] = static_cast<char>(code);
    buffer[count] = '\0';
    wrtch(1, code);
    curfwd();
    if (stay_sw == 0 && count == maxlen) return -2;
  }
}
