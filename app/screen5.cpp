#include "app/app.h"
#include "platform/console.h"

// The closing screen: the closing text, the review, and on confirmation the
// answer file. A file that cannot be opened, written or closed is reported on
// standard error and ends the run with status 1; the old APP.TXT then stays
// as it was, unless it was being written in place. A file in place whose
// folder the disk did not confirm is said so, and the run goes on to its end
// with status 0: the answers are in APP.TXT, and status 1 would promise the
// old file.
void screen5() {
  loop = 1;
  dos::clrscr();
  heading();
  dos::gotoxy(5, 8);
  dos::printf("%s", goodbye1);
  dos::printf("\n %s", goodbye2);
  dos::printf("\n %s", goodbye3);
  dos::printf("\n %s", goodbye4);
  dos::printf("\n %s", goodbye5);
  dos::printf("\n\n\npress any key to continue...");
  dos::getch();
  infocorr();
  if (loop == 0) return;

  dos::Stream* fileopen = openanswers();
  if (fileopen == nullptr) return;
  dos::printf("\n\n\n\n\nCreating APP.TXT....");
  dos::printf("\nUpdating APP.TXT....");
  if (!writeanswers(fileopen)) return;
  dos::printf("\n\npress any key to exit...");
  dos::getch();
}
