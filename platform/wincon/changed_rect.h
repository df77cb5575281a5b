// What part of the screen changed since it was last drawn: the console takes
// one rectangle of cells a write, so the host writes the smallest rectangle
// that holds every changed cell.
#pragma once

#include <optional>

#include "platform/pc.h"

namespace pc {

struct CellRect {
  int top, left, bottom, right;  // inclusive
  bool operator==(const CellRect&) const = default;
};

using Page = Cell[kRows][kMaxCols];

// The rectangle around every cell of the first `cols` columns that differs
// between `shown` and `page`; nullopt when none does.
std::optional<CellRect> changed_rect(const Page& shown, const Page& page, int cols);

}  // namespace pc
