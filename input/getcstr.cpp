#include "input/input.h"
#include "screen/screen.h"

namespace {

// The keys an exit-key mask can select, from the largest weight down.
struct ExitKey {
  int weight;
  int key;
};

constexpr ExitKey kExitKeys[] = {
    {1024, -80},  // Down
    {512, -72},   // Up
    {256, -77},   // Right
    {128, -75},   // Left
    {64, -79},    // End
    {32, -71},    // Home
    {16, -15},    // Shift-Tab
    {8, 9},       // Tab
    {4, -73},     // PgUp
    {2, -81},     // PgDn
    {1, 13},      // Enter
};
constexpr int kExitKeyCount = sizeof kExitKeys / sizeof kExitKeys[0];

constexpr int kBackspace = 8;
constexpr int kDel = -83;

bool erases(int key, int bsmode) {
  if (bsmode == -1) return false;
  if (key == kBackspace) return bsmode != 1;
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
    int key = get_chr(0);
    if (key == 0) continue;

    for (int i = 0; i < kExitKeyCount; ++i) {
      if (exits[i] && key == kExitKeys[i].key) return key;
    }

    if (key == termchar) {  // may follow a full field
      wrtch(1, termchar);
      curfwd();
      buffer[count] = static_cast<char>(key);
      buffer[count + 1] = '\0';
      return termchar;
    }

    if (key == kBackspace || key == kDel) {
      if (erases(key, bsmode) && count > 0) {
        curback();
        wrtch(1, ' ');  // the cursor stays on the erased cell
        buffer[--count] = '\0';
      } else {
        refuse(beep_sw);
      }
      continue;
    }
    if (count >= maxlen || key < 0) {  // a full field, or an extended key outside the exit set
      refuse(beep_sw);
      continue;
    }

    buffer[count++] = static_cast<char>(key);
    buffer[count] = '\0';
    wrtch(1, key);
    curfwd();
    if (stay_sw == 0 && count == maxlen) return -2;
  }
}
