/*
 * Shows the welcome screen once, then repeats the entry screens while loop stays 0.
 */
#include "app/app.h"

int appstatus;

int appmain() {
  screen1();
  while (loop == 0) {
    screen2();
    screen3();
    screen4();
    screen5();
  }
  return appstatus;
}
