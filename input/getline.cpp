// The template line editor: edits one field of fixed width at the cursor, in
// free text or under a template of class letters, and returns the key code
// of the key that ended the editing. strgap guards the end of numeric input.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "input/getline_field.h"
#include "input/getline_turn.h"
#include "input/input.h"
#include "input/keycodes.h"
#include "screen/screen.h"

getline_turn_fn getline_turn = [](int) {};

namespace line_editor {

char work[kWorkSize];

// Copies a changed text to the caller; numeric input does not end while a
// blank follows a non-blank character, and the key is then refused.
bool common_ending(const Field& f) {
  if (f.changed) std::memcpy(f.buffer, work, static_cast<std::size_t>(f.len) + 1);
  if (f.tmode == kModeNumeric && strgap(work) != 0) {
    refuse(f);
    return false;
  }
  return true;
}

}  // namespace line_editor

namespace {

using namespace line_editor;

bool is_fixed_exit(int code) {
  switch (code) {
    case key::kEnter: case key::kLineFeed: case key::kTab: case key::kShiftTab: case key::kUp:
    case key::kDown: case key::kPgUp: case key::kPgDn: case key::kCtrlHome: case key::kCtrlEnd:
      return true;
    default:
      return false;
  }
}

// The keys that a full field with the edit position behind it handles as
// they are; every other key acts on the last character.
bool acts_while_parked(int code) {
  switch (code) {
    case key::kBackspace: case key::kEsc: case key::kHome: case key::kLeft: case key::kDel:
    case key::kCtrlLeft:
      return true;
    default:
      return is_fixed_exit(code);
  }
}

// W: the width held to what the working copy takes, and to the template.
int field_width(int width, const char* tmpl) {
  int w = std::clamp(width, 0, kWorkSize - 1);
  if (tmpl != nullptr) {
    int n = 0;
    while (n < w && tmpl[n] != '\0') ++n;
    w = n;
  }
  return w;
}

// Blanks the field at the cursor, shows the starting text (or empties the
// caller's buffer) and the template's literals, and leaves the cursor on the
// first cell.
void show_field(Field& f) {
  int row = 0, col = 0;
  curget(&row, &col);
  if (f.w > 0) wrtch(f.w, ' ');
  if (f.startmode != 0) {
    std::memset(f.buffer, 0, static_cast<std::size_t>(f.w) + 1);
  } else {
    // A starting text longer than the field is cut to it; the caller's
    // buffer keeps it whole unless the text is edited.
    while (f.len < f.w && f.buffer[f.len] != '\0') {
      work[f.len] = f.buffer[f.len];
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
}

// A field of no cells takes nothing; only the keys that end it act.
Ending act_without_cells(const Field& f, int code) {
  const bool ends = is_fixed_exit(code) ? f.startmode != kStartRequired
                                        : code != key::kNone && code == f.exitkey;
  if (ends) return code;
  if (code != key::kNone) refuse(f);
  return kGoesOn;
}

// In the parked state a key that does not act from there acts on the last
// cell, where the cursor stands; a character stored there replaces the last
// one and parks the editor again. Returns false when the key is refused.
bool leave_parked_state(Field& f, int code) {
  if (!parked(f) || acts_while_parked(code)) return true;
  if (!mode_stores(f.tmode, code)) return false;
  f.pos = f.w - 1;
  return true;
}

// The fixed exit keys end the editing unless the field is required and empty.
Ending fixed_exit(const Field& f, int code) {
  if (f.startmode == kStartRequired && f.len == 0) {
    refuse(f);
    return kGoesOn;
  }
  return common_ending(f) ? Ending(code) : kGoesOn;
}

Ending act_on_key(Field& f, int code) {
  if (f.w == 0) return act_without_cells(f, code);
  if (!leave_parked_state(f, code)) {
    refuse(f);
    return kGoesOn;
  }
  if (is_fixed_exit(code)) return fixed_exit(f, code);
  switch (code) {
    case key::kNone: break;
    case key::kBackspace: erase_before(f); break;
    case key::kDel: erase_under(f); break;
    case key::kIns: open_blank(f); break;
    case key::kHome: to_first_cell(f); break;
    case key::kEnd: to_text_end(f); break;
    case key::kLeft: to_previous_class_cell(f); break;
    case key::kRight: to_next_class_cell(f); break;
    case key::kCtrlLeft: to_word_start(f); break;
    case key::kCtrlRight: past_word(f); break;
    case key::kEsc: empty_field(f); break;
    default: return type_character(f, code);
  }
  return kGoesOn;
}

}  // namespace

int strgap(const char* str) {
  if (str[0] == '\0') return 0;
  for (const char* p = str + 1; *p != '\0'; ++p)
    if (*p == ' ' && p[-1] != ' ') return 1;
  return 0;
}

// Every turn either places the literal at the edit position, which always
// moves the edit position on, or reads one key.
int getline(int width, char* buffer, char startmode, int beep_sw, int autoexit_sw, int upper_sw,
            int exitkey, int tmode, const char* tmpl) {
  std::memset(work, 0, sizeof work);
  Field f{.tmode = tmode,
          .tmpl = template_in_force(tmode) ? tmpl : nullptr,
          .startmode = startmode,
          .beep_sw = beep_sw,
          .autoexit_sw = autoexit_sw,
          .upper_sw = upper_sw,
          .exitkey = exitkey,
          .buffer = buffer};
  f.w = field_width(width, f.tmpl);
  show_field(f);

  for (;;) {
    getline_turn(f.pos);
    const Ending ending =
        is_class_position(f, f.pos) ? act_on_key(f, get_chr(0)) : place_literal(f);
    if (ending) return *ending;
  }
}
