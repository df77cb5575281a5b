/*
 * Compares two pages cell by cell, growing one inclusive rectangle around the differences.
 */
#include "platform/wincon/changed_rect.h"

#include <algorithm>

namespace pc {

std::optional<CellRect> changed_rect(const Page& shown, const Page& page, int cols) {
  std::optional<CellRect> rect;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Cell& a = shown[r][c];
      const Cell& b = page[r][c];
      if (a.ch == b.ch && a.attr == b.attr) continue;
      if (!rect) {
        rect = CellRect{r, c, r, c};
      } else {
        rect->left = std::min(rect->left, c);
        rect->right = std::max(rect->right, c);
        // Rows are scanned in ascending order, so top stays at the first difference and bottom
        // needs no max.
        rect->bottom = r;
      }
    }
  }
  return rect;
}

}  // namespace pc
