// getline's steps that erase a character, open a blank or empty the field.
#include <cstddef>
#include <cstring>

#include "input/getline_field.h"
#include "screen/screen.h"

namespace line_editor {

namespace {

void remove_at(Field& f, int i) {
  std::memmove(work + i, work + i + 1, static_cast<std::size_t>(f.len - i));
  --f.len;
}

void remove_last(Field& f) { work[--f.len] = '\0'; }

// Erasing the last character takes the literals before it too, back to its
// class position; their cells go on showing them.
void drop_literals_before(Field& f) {
  while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos > 0) {
    --f.pos;
    curback();
    remove_last(f);
  }
}

}  // namespace

// Backspace: erases the character before the cursor.
void erase_before(Field& f) {
  unpark(f);
  if (f.len == 0 || f.pos == 0) {
    refuse(f);
    return;
  }
  if (f.pos == f.len) {
    --f.pos;
    drop_literals_before(f);
    curback();
    blank();
    remove_last(f);
    f.changed = true;
    return;
  }
  if (f.tmode == kModeFixedLayout) return;
  --f.pos;
  remove_at(f, f.pos);
  curback();
  redraw_tail(f, true);
  f.changed = true;
}

// Del: erases the character under the cursor; from the parked state the one
// at the class position before the end.
void erase_under(Field& f) {
  if (f.tmode == kModeFixedLayout) return;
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

// Ins: opens a blank under the cursor, ready to be overwritten.
void open_blank(Field& f) {
  if (f.tmode == kModeFixedLayout) return;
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

// Esc: blanks every cell of the text, literals included, and starts again
// from the first cell with an empty text.
void empty_field(Field& f) {
  unpark(f);
  f.changed = true;
  draw_to_text_end(f);
  for (; f.pos > 0; --f.pos) {
    curback();
    blank();
  }
  f.len = 0;
  std::memset(work, 0, static_cast<std::size_t>(f.w) + 1);
}

}  // namespace line_editor
