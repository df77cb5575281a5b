// getline's cursor keys: to the first cell, to the end of the text, to the
// previous or next class position, and by words.
#include "input/getline_field.h"
#include "input/keycodes.h"
#include "screen/screen.h"

namespace line_editor {

namespace {

// Words are made of the codes 33 to 127; the blank, the control codes and
// the codes 128 to 255 separate them.
bool is_word_char(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u > key::kBlank && u <= key::kCtrlBackspace;
}

}  // namespace

// Home.
void to_first_cell(Field& f) {
  unpark(f);
  for (; f.pos > 0; --f.pos) curback();
}

// End.
void to_text_end(Field& f) {
  draw_to_text_end(f);
  park(f);
}

// Left: from the parked state the cursor leaves the last cell, where it
// stood, for the class position before it.
void to_previous_class_cell(Field& f) {
  if (parked(f)) {
    unpark(f);
    step_back(f);
  }
  if (f.pos > 0)
    step_back(f);
  else
    refuse(f);
}

// Right: free text grows by a blank at its end (which is no change of the
// text); a character on the last cell is passed to reach the parked state.
void to_next_class_cell(Field& f) {
  if (f.tmpl == nullptr && f.pos < f.w && f.pos == f.len) work[f.len++] = ' ';
  if (f.pos < f.len && f.pos != f.w - 1)
    step_forward(f);
  else
    refuse(f);
  if (f.pos < f.len && f.pos == f.w - 1) step_forward(f);
  park(f);
}

// Ctrl-Left: to the first character of the word, or to the first cell. The
// template plays no part.
void to_word_start(Field& f) {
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

// Ctrl-Right: past the word and the separator after it, or to the end of the
// text; nothing on the text's last character. The template plays no part.
void past_word(Field& f) {
  if (f.pos + 1 < f.len) {
    do {
      draw(f, f.pos);
      ++f.pos;
      curfwd();
    } while (f.pos < f.len && is_word_char(work[f.pos - 1]));
  }
  park(f);
}

}  // namespace line_editor
