/*
 * Prints the heading and nine lines of text, then holds them until a key is pressed.
 */
#include "app/app.h"
#include "platform/console.h"

// The welcome screen, shown once at the start.
void screen1() {
  dos::clrscr();
  heading();
  dos::gotoxy(5, 8);
  // Printed through "%s", so a percent sign in a text stays plain.
  dos::printf("%s", welcome1);
  dos::printf("\n %s", welcome2);
  dos::printf("\n %s", welcome3);
  dos::printf("\n %s", welcome4);
  dos::printf("\n\n %s", welcome5);
  dos::printf("\n %s", welcome6);
  dos::printf("\n %s", welcome7);
  dos::printf("\n\n %s", welcome8);
  dos::printf("\n %s", welcome9);
  dos::printf("\n\n\n\npress any key to continue...");
  dos::getch();
}
