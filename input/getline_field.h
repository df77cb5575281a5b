// The template line editor's state and the steps that getline is made of:
// the field's cells and the moves over them (getline_cells.cpp), erasing and
// opening cells (getline_erase.cpp), the cursor keys (getline_moves.cpp),
// storing typed characters and literals (getline_store.cpp), and the start,
// the key loop and the endings (getline.cpp).
#pragma once

#include <optional>

namespace line_editor {

// Template modes, the tmode argument. 0 and every negative mode but
// kModeAnyKey: no template, the character codes 32 to 127 are stored.
inline constexpr int kModeAnyKey = -1;       // no template: a key code without an editing
                                             // meaning is stored as its low 8 bits
inline constexpr int kModeFixedLayout = 1;   // template: Backspace inside the text, Del and
                                             // Ins do nothing, so nothing shifts in the layout
inline constexpr int kModeNumeric = 2;       // template: the first cell takes a digit or "-",
                                             // and the editing does not end on a gap
// Mode 3 and above: a template and no rule beyond it.

// The start mode that makes the field required: it starts empty, and the
// fixed exit keys are refused while the text is empty. Every other mode but 0
// starts empty too; 0 edits the caller's text.
inline constexpr char kStartRequired = 2;

// A template is in force in every mode above 0; below, tmpl is never read.
constexpr bool template_in_force(int tmode) { return tmode > 0; }

// The working copy: 79 characters and the terminator; every byte after the
// text is zero. One copy, zeroed at every call, so getline is not reentrant.
inline constexpr int kWorkSize = 80;
extern char work[kWorkSize];

// One call of getline: what the caller asked for and the edit state.
struct Field {
  int w = 0;                    // width in cells (W)
  int tmode = 0;
  const char* tmpl = nullptr;   // null unless a template is in force
  char startmode = 0;
  int beep_sw = 0;
  int autoexit_sw = 0;
  int upper_sw = 0;
  int exitkey = 0;
  char* buffer = nullptr;       // the caller's, written by an ending
  int pos = 0;                  // edit position, 0 to len
  int len = 0;                  // text length, 0 to w
  bool changed = false;         // the text differs from the caller's
};

// What a step gives back when the editing goes on; otherwise the key code
// that it ends with.
using Ending = std::optional<int>;
inline constexpr Ending kGoesOn = std::nullopt;

// getline_cells.cpp
char letter(const Field& f, int i);
bool is_class_position(const Field& f, int i);
bool parked(const Field& f);
void refuse(const Field& f);
void draw(const Field& f, int i);
void blank();
void unpark(const Field& f);
void park(const Field& f);
void step_back(Field& f);
void step_forward(Field& f);
void draw_to_text_end(Field& f);
void redraw_tail(const Field& f, bool blank_vacated);

// getline_erase.cpp
void erase_before(Field& f);
void erase_under(Field& f);
void open_blank(Field& f);
void empty_field(Field& f);

// getline_moves.cpp
void to_first_cell(Field& f);
void to_text_end(Field& f);
void to_previous_class_cell(Field& f);
void to_next_class_cell(Field& f);
void to_word_start(Field& f);
void past_word(Field& f);

// getline_store.cpp
bool mode_stores(int tmode, int code);
Ending type_character(Field& f, int code);
Ending place_literal(Field& f);

// getline.cpp
bool common_ending(const Field& f);

}  // namespace line_editor
