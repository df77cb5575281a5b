#include "app/app.h"
#include "platform/console.h"
#include "platform/textfile.h"

// The closing screen: the closing text, the review, and on confirmation the
// answer file. A file that cannot be opened, written or closed is reported on
// standard error and ends the run with status 1; the old APP.TXT then stays
// as it was.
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

  comma();
  dos::Stream* fileopen = dos::fopen("APP.TXT", "wt+");
  if (fileopen == nullptr) {
    fileerror("Error opening file APP.TXT");
    appstatus = 1;
    return;
  }
  dos::printf("\n\n\n\n\nCreating APP.TXT....");
  dos::printf("\nUpdating APP.TXT....");
  bool written = dos::fwrite(&info, sizeof(info), 1, fileopen) == 1;
  if (dos::fclose(fileopen) != 0) written = false;
  if (!written) {
    fileerror("Error writing file APP.TXT");
    appstatus = 1;
    return;
  }
  appstatus = 0;
  dos::printf("\n\npress any key to exit...");
  dos::getch();
}
