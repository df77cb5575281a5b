#include "screen/screen.h"

// One column right; from the last column to column 0 of the next row. The
// width comes from the video mode at every call; the last row is always 24.
int curfwd() {
  int mode, cols, page;
  getscmod(&mode, &cols, &page);
  int row, col;
  curget(&row, &col);
  if (col < cols - 1) {
    curlocat(row, col + 1);
    return 0;
  }
  if (row < 24) {
    curlocat(row + 1, 0);
    return 0;
  }
  return -1;
}
