#include "app/app.h"

int appstatus;

int appmain() {
  screen1();
  while (loop == 0) {
    screen5();
  }
  return appstatus;
}
