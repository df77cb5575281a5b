/*
 * Folds tigetstr's two failure results into nullptr, so callers need only one test.
 */
#include "platform/terminal/terminfo_string.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace pc {

const char* terminfo_string(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace pc
