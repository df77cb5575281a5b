#include "screen/screen.h"

// One column left; in column 0 the cursor stays (no wrap to the row above).
int curback() {
  int row, col;
  curget(&row, &col);
  if (col == 0) return -1;
  curlocat(row, col - 1);
  return 0;
}
