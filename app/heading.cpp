#include "app/app.h"
#include "platform/console.h"

// The block of heading lines on top of every screen; the cursor is left
// behind the warning on row 5.
void heading() {
  dos::gotoxy(35, 1);
  dos::printf("%s", Heading1);
  dos::gotoxy(29, 2);
  dos::printf("%s", Heading2);
  dos::gotoxy(37, 3);
  dos::printf("%s", Heading3);
  dos::gotoxy(13, 5);
  dos::printf("%s", commawarning);
}
