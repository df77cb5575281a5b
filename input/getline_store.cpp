// getline's characters: whether a typed key may be stored, and the storing of
// typed characters and of the template's literals.
#include "input/getline_field.h"
#include "input/keycodes.h"
#include "screen/screen.h"

namespace line_editor {

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_printable(int c) { return c >= key::kBlank && c <= '~'; }

// Whether the class letter of the edit position's cell admits a typed key;
// in numeric mode the first cell takes a digit or "-", whatever its letter.
bool class_admits(const Field& f, int code) {
  if (f.tmpl == nullptr) return true;
  if (f.tmode == kModeNumeric && f.pos == 0 && !is_digit(code) && code != '-') return false;
  switch (letter(f, f.pos)) {
    case '9': return is_digit(code);
    case 'A': return is_letter(code);
    case 'X': case 'P': return is_printable(code);
    default: return false;
  }
}

// upper_sw stores the letters a to z as A to Z.
int as_stored(const Field& f, int code) {
  if (f.upper_sw != 0 && code >= 'a' && code <= 'z') return code - ('a' - 'A');
  return code;
}

// Stores code at the edit position, draws it and moves on; on the last cell
// of a full field the cursor stays there (the editor parks), so a character
// stored while parked replaces the last one. A literal is no change of the
// text. Returns whether autoexit_sw ends the editing now.
bool store(Field& f, int code, bool literal) {
  work[f.pos] = static_cast<char>(code & 0xFF);
  draw(f, f.pos);
  if (f.pos == f.len) ++f.len;
  ++f.pos;
  if (!parked(f)) curfwd();
  if (!literal) f.changed = true;
  return f.autoexit_sw != 0 && parked(f);
}

Ending store_then_autoexit(Field& f, int code, bool literal) {
  code = as_stored(f, code);
  if (store(f, code, literal) && common_ending(f)) return code;
  return kGoesOn;
}

}  // namespace

// Whether the template mode lets a key code be stored as a character: every
// mode but kModeAnyKey takes the codes 32 to 127 only.
bool mode_stores(int tmode, int code) {
  return tmode == kModeAnyKey || (code >= key::kBlank && code <= key::kCtrlBackspace);
}

// A key without an editing meaning: the extra exit key ends the editing
// without being stored; any other key is stored if the template and the mode
// admit it. Typed onto a literal's cell (the last cell, from the parked
// state), it becomes that literal.
Ending type_character(Field& f, int code) {
  if (code == f.exitkey) return common_ending(f) ? Ending(code) : kGoesOn;
  if (!is_class_position(f, f.pos))
    return store_then_autoexit(f, static_cast<unsigned char>(letter(f, f.pos)), true);
  if (!class_admits(f, code) || !mode_stores(f.tmode, code)) {
    refuse(f);
    return kGoesOn;
  }
  return store_then_autoexit(f, code, false);
}

// The literal at the edit position enters the text as if it had been typed;
// if it is the extra exit key, it ends the editing. A literal is the
// template's own character, not a key: no test of typed keys applies to it,
// so it is stored whatever its code, and stored too when the ending it asks
// for is refused. The edit position thus always moves on, and the editor
// never stands on a literal without reading a key.
Ending place_literal(Field& f) {
  const int code = static_cast<unsigned char>(letter(f, f.pos));
  if (code == f.exitkey && common_ending(f)) return code;
  return store_then_autoexit(f, code, true);
}

}  // namespace line_editor
