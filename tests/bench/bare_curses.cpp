// The floor that tools/bench measures appgen's memory and start against: a
// bare ncursesw program that draws 25 rows, says "press any key to
// continue..." and waits for a key.
#include <ncursesw/curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  for (int row = 0; row < 24; ++row) mvprintw(row, 0, "row %2d of a bare curses screen", row + 1);
  mvaddstr(24, 0, "press any key to continue...");
  refresh();
  getch();
  endwin();
  return 0;
}
