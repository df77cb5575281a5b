// getline's cells: the template letter of each, how a cell is drawn, and the
// moves of the cursor that the editing steps share, the skip over literals
// among them.
#include "input/getline_field.h"
#include "input/input.h"
#include "screen/screen.h"

namespace line_editor {

// The template letter of cell i; cell w and beyond read as the template's
// end, so a template longer than the field is cut to it.
char letter(const Field& f, int i) { return i < f.w ? f.tmpl[i] : '\0'; }

// A cell of a class letter, or the template's end; without a template every
// cell is one. The other cells hold the template's literals.
bool is_class_position(const Field& f, int i) {
  return f.tmpl == nullptr || strchind(letter(f, i), "A9XP") >= 0;
}

// The text fills the field and the edit position is behind it; the cursor
// then stands on the last cell, not on the one after the field.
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

// Back over the literals to the previous class position, or to the first
// cell. f.pos > 0.
void step_back(Field& f) {
  do {
    curback();
    --f.pos;
  } while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos > 0);
}

// On over the literals to the next class position, or to the end of the
// text. f.pos < f.len.
void step_forward(Field& f) {
  do {
    draw(f, f.pos);
    curfwd();
    ++f.pos;
  } while (f.tmpl != nullptr && !is_class_position(f, f.pos) && f.pos < f.len);
}

// Over the rest of the text, drawing each cell passed.
void draw_to_text_end(Field& f) {
  for (; f.pos < f.len; ++f.pos) {
    draw(f, f.pos);
    curfwd();
  }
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

}  // namespace line_editor
