#include "app/app.h"
#include "input/input.h"
#include "platform/console.h"

// One text answer at console column col, row row, into field: at most
// maxlen characters, Enter the only exit key, no terminating character, the
// short tone on a refused key, Backspace erases and Del does not, a full
// field stays open. Every text field of the entry screens is read this way.
void askfield(int col, int row, int maxlen, char* field) {
  dos::gotoxy(col, row);
  getcstr(maxlen, 1, 0, 1, 0, field, 1);
}
