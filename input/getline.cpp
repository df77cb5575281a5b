// The template line editor: edits one field of fixed width at the cursor, in
// free text or under a template of class letters, and returns the key code
// of the key that ended the editing. strgap guards the end of numeric input.
#include <cstring>

#include "input/getline_turn.h"
#include "input/input.h"
#include "screen/screen.h"

namespace {

constexpr int kBackspace = 8, kTab = 9, kLineFeed = 10, kEnter = 13, kEsc = 27;
constexpr int kShiftTab = -15, kHome = -71, kUp = -72, kPgUp = -73, kLeft = -75, kRight = -77,
              kEnd = -79, kDown = -80, kPgDn = -81, kIns = -82, kDel = -83, kCtrlLeft = -115,
              kCtrlRight = -116, kCtrlEnd = -117, kCtrlHome = -119;

// 79 characters and the terminator; every byte after the text is zero.
constexpr int kWorkSize = 80;
char work[kWorkSize];

struct Field {
  int w;             // width in cells
  int tmode;
  const char* tmpl;  // null unless a template is in force
  int beep_sw;
  int pos = 0;       // edit position
  int len = 0;       // text length
  bool changed = false;
  bool literal = false;  // the current key came from the template
};

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_word_char(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 33 && u <= 127;
}

bool is_fixed_exit(int key) {
  switch (key) {
    case kEnter: case kLineFeed: case kTab: case kShiftTab: case kUp: case kDown: case kPgUp:
    case kPgDn: case kCtrlHome: case kCtrlEnd:
      return true;
    default:
      return false;
  }
}

// The keys that a full field with the edit position behind it handles as
// they are; every other key acts on the last character.
bool acts_while_parked(int key) {
  switch (key) {
    case kBackspace: case kEsc: case kHome: case kLeft: case kDel: case kCtrlLeft:
      return true;
    default:
      return is_fixed_exit(key);
  }
}

// The template letter of cell i; cell w and beyond read as the template's
// end, so a template longer than the field is cut to it.
char letter(const Field& f, int i) { return i < f.w ? f.tmpl[i] : '\0'; }

bool is_class_position(const Field& f, int i) {
  return f.tmpl == nullptr || strchind(letter(f, i), "A9XP") >= 0;
}

bool parked(const Field& f) { return f.len == f.w && f.pos == f.w; }

void refuse(const Field& f) {
  if (f.beep_sw != 0) beep();
}

// A "P" cell shows "X" whatever it holds.
void draw(const Field& f, int i) {
  if (f.tmpl != nullptr && letter(f, i) == 'P')
    wrtch(1, 'X');
  else
    wrtch(1, static_cast<unsigned char>(work[i]));
}

void blank() { wrtch(1, ' '); }

// When parked the cursor stands on the last cell; these put it on cell w
// and back.
void unpark(const Field& f) {
  if (parked(f)) curfwd();
}
void park(const Field& f) {
  if (parked(f)) curback();
}

// To the previous class position, or to the first cell. f.pos > 0.
void step_back(Field& f) {
  do {
    curback();
    --f.pos;
  } while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos > 0);
}

// To the next class position, or to the end of the text. f.pos < f.len.
void step_forward(Field& f) {
  do {
    draw(f, f.pos);
    curfwd();
    ++f.pos;
  } while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos < f.len);
}

// Redraws the text from the edit position to its end, and the vacated cell
// after it when asked, then brings the cursor back to the edit position.
void redraw_tail(const Field& f, bool blank_vacated) {
  int steps = 0;
  for (int i = f.pos; i < f.len; ++i, ++steps) {
    draw(f, i);
    curfwd();
  }
  if (blank_vacated) {
    blank();
    curfwd();
    ++steps;
  }
  for (; steps > 0; --steps) curback();
}

void remove_at(Field& f, int i) {
  std::memmove(work + i, work + i + 1, static_cast<std::size_t>(f.len - i));
  --f.len;
}

void remove_last(Field& f) { work[--f.len] = '\0'; }

void backspace(Field& f) {
  unpark(f);
  if (f.len == 0 || f.pos == 0) {
    refuse(f);
    return;
  }
  if (f.pos == f.len) {
    --f.pos;
    // The literals before the erased character go with it; their cells
    // keep showing them.
    while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos > 0) {
      --f.pos;
      curback();
      remove_last(f);
    }
    curback();
    blank();
    remove_last(f);
    f.changed = true;
    return;
  }
  if (f.tmode == 1) return;  // a fixed layout does not close up
  --f.pos;
  remove_at(f, f.pos);
  curback();
  redraw_tail(f, true);
  f.changed = true;
}

void del(Field& f) {
  if (f.tmode == 1) return;
  if (parked(f)) {
    unpark(f);
    step_back(f);
  }
  if (f.pos == f.w || f.pos == f.len) {
    refuse(f);
    return;
  }
  f.changed = true;
  remove_at(f, f.pos);
  redraw_tail(f, true);
}

void ins(Field& f) {
  if (f.tmode == 1) return;
  if (f.len == f.w) {
    refuse(f);
    return;
  }
  f.changed = true;
  std::memmove(work + f.pos + 1, work + f.pos, static_cast<std::size_t>(f.len - f.pos));
  work[f.pos] = ' ';
  ++f.len;
  redraw_tail(f, false);
}

void home(Field& f) {
  unpark(f);
  for (; f.pos > 0; --f.pos) curback();
}

void end(Field& f) {
  for (; f.pos < f.len; ++f.pos) {
    draw(f, f.pos);
    curfwd();
  }
  park(f);
}

void left(Field& f) {
  if (parked(f)) {
    unpark(f);
    step_back(f);
  }
  if (f.pos > 0)
    step_back(f);
  else
    refuse(f);
}

// Free text grows by a blank at its end; a character on the last cell is
// passed to reach the parked state.
void right(Field& f) {
  if (f.tmpl == nullptr && f.pos < f.w && f.pos == f.len) work[f.len++] = ' ';
  if (f.pos < f.len && f.pos != f.w - 1)
    step_forward(f);
  else
    refuse(f);
  if (f.pos < f.len && f.pos == f.w - 1) step_forward(f);
  park(f);
}

void word_left(Field& f) {
  unpark(f);
  if (f.pos == 0) return;
  curback();
  --f.pos;
  while (!is_word_char(work[f.pos]) && f.pos > 0) {
    curback();
    --f.pos;
  }
  while (f.pos > 0 && is_word_char(work[f.pos - 1])) {
    curback();
    --f.pos;
  }
}

void word_right(Field& f) {
  if (f.pos < f.len && f.pos + 1 < f.len) {
    do {
      draw(f, f.pos);
      ++f.pos;
      curfwd();
    } while (f.pos < f.len && is_word_char(work[f.pos - 1]));
  }
  park(f);
}

void escape(Field& f) {
  unpark(f);
  f.changed = true;
  for (; f.pos < f.len; ++f.pos) {
    draw(f, f.pos);
    curfwd();
  }
  for (; f.pos > 0; --f.pos) {
    curback();
    blank();
  }
  f.len = 0;
  std::memset(work, 0, static_cast<std::size_t>(f.w) + 1);
}

// Whether the template admits key at the edit position; on a literal's cell
// the key becomes that literal.
bool template_admits(Field& f, int& key) {
  if (f.tmode == 2 && f.pos == 0 && !is_digit(key) && key != '-') return false;
  switch (const char l = letter(f, f.pos)) {
    case '9': return is_digit(key);
    case 'A': return is_letter(key);
    case 'X': case 'P': return key >= 32 && key <= 126;
    default:
      key = static_cast<unsigned char>(l);
      f.literal = true;
      return true;
  }
}

// Stores a typed character (or a literal of the template) at the edit
// position. Returns true when the editing is to end with key.
bool type_char(Field& f, int& key, int exitkey, int upper_sw, int autoexit_sw) {
  if (key == exitkey) return true;
  if ((f.tmpl != nullptr && !template_admits(f, key)) ||
      (f.tmode != -1 && (key < 32 || key > 127))) {
    refuse(f);
    return false;
  }
  if (upper_sw != 0 && key >= 'a' && key <= 'z') key -= 'a' - 'A';

  work[f.pos] = static_cast<char>(key & 0xFF);
  draw(f, f.pos);
  if (f.pos == f.len) ++f.len;
  ++f.pos;
  if (!parked(f)) curfwd();
  if (!f.literal) f.changed = true;
  return autoexit_sw != 0 && parked(f);
}

// Copies a changed text to the caller; numeric input may not end with a gap.
bool may_end(const Field& f, char* buffer) {
  if (f.changed) std::memcpy(buffer, work, static_cast<std::size_t>(f.len) + 1);
  if (f.tmode == 2 && strgap(work) != 0) {
    refuse(f);
    return false;
  }
  return true;
}

}  // namespace

getline_turn_fn getline_turn = [](int) {};

int strgap(const char* str) {
  if (str[0] == '\0') return 0;
  for (const char* p = str + 1; *p != '\0'; ++p)
    if (*p == ' ' && p[-1] != ' ') return 1;
  return 0;
}

int getline(int width, char* buffer, char startmode, int beep_sw, int autoexit_sw, int upper_sw,
            int exitkey, int tmode, const char* tmpl) {
  std::memset(work, 0, sizeof work);
  Field f{};
  f.tmode = tmode;
  f.tmpl = tmode > 0 ? tmpl : nullptr;
  f.beep_sw = beep_sw;

  int row = 0, col = 0;
  curget(&row, &col);

  // The width is held to what the working copy takes, and to the template.
  f.w = width < 0 ? 0 : width > kWorkSize - 1 ? kWorkSize - 1 : width;
  if (f.tmpl != nullptr) {
    int n = 0;
    while (n < f.w && f.tmpl[n] != '\0') ++n;
    f.w = n;
  }

  if (f.w > 0) wrtch(f.w, ' ');
  if (startmode != 0) {
    std::memset(buffer, 0, static_cast<std::size_t>(f.w) + 1);
  } else {
    // A starting text longer than the field is cut to it; the caller's
    // buffer keeps it whole unless the text is edited.
    while (f.len < f.w && buffer[f.len] != '\0') {
      work[f.len] = buffer[f.len];
      draw(f, f.len);
      curfwd();
      ++f.len;
    }
    curlocat(row, col);
  }
  if (f.tmpl != nullptr) {
    for (int i = 0; i < f.w; ++i) {
      if (!is_class_position(f, i)) wrtch(1, static_cast<unsigned char>(letter(f, i)));
      curfwd();
    }
    curlocat(row, col);
  }

  for (;;) {
    getline_turn(f.pos);
    f.literal = false;
    // A literal of the template enters the text as if it had been typed.
    const bool placed = !is_class_position(f, f.pos);
    int key = placed ? static_cast<unsigned char>(letter(f, f.pos)) : get_chr(0);

    if (f.w == 0) {
      // A field of no cells takes nothing; only the keys that end it act.
      const bool ends = is_fixed_exit(key) ? startmode != 2 : key != 0 && key == exitkey;
      if (ends) return key;
      if (key != 0) refuse(f);
      continue;
    }

    if (parked(f) && !acts_while_parked(key)) {
      if (f.tmode != -1 && (key < 32 || key > 127)) {
        refuse(f);
        continue;
      }
      // The key acts on the last cell, where the cursor stands; a character
      // stored there replaces the last one and parks the editor again.
      f.pos = f.w - 1;
    }

    if (is_fixed_exit(key)) {
      if (startmode == 2 && f.len == 0)
        refuse(f);  // the field is required
      else if (may_end(f, buffer))
        return key;
      continue;
    }
    switch (key) {
      case 0:
        break;
      case kBackspace: backspace(f); break;
      case kDel: del(f); break;
      case kIns: ins(f); break;
      case kHome: home(f); break;
      case kEnd: end(f); break;
      case kLeft: left(f); break;
      case kRight: right(f); break;
      case kCtrlLeft: word_left(f); break;
      case kCtrlRight: word_right(f); break;
      case kEsc: escape(f); break;
      default:
        if (!type_char(f, key, exitkey, upper_sw, autoexit_sw)) break;
        if (may_end(f, buffer)) return key;
        // A placed literal that is the extra exit key, refused by the gap
        // test, would be placed and refused again for ever: it goes into
        // the text instead, and the editing goes on with the next key.
        if (placed && key == exitkey && type_char(f, key, 0, upper_sw, autoexit_sw) &&
            may_end(f, buffer))
          return key;
        break;
    }
  }
}
