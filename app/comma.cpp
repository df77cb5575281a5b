#include <cstring>

#include "app/app.h"

// Appends the delimiter "," to the sixteen fields from BBSName to HUBrec.
// Every answer is at most its field's width less two, so the delimiter and
// the new terminator always fit.
void comma() {
  auto* record = reinterpret_cast<char*>(&info);
  for (const infofield& f : infofields) {
    if (!f.delimited) continue;
    char* text = record + f.offset;
    std::size_t len = strnlen(text, f.width);
    if (len + 2 > f.width) continue;  // an over-long text would spill into the next field
    text[len] = ',';
    text[len + 1] = '\0';
  }
}
