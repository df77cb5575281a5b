#include "appread/appread.h"
#include "cmdline/shown.h"

// A file name comes from the uploader as much as the answers do, and it is
// UTF-8 where the answers are code page 437: its broken sequences become
// U+FFFD, and it is shown as every word from outside is (cmdline/shown.h).
std::string escapename(std::string_view name, linefeeds lf) {
  return cmdline::shown(validutf8(name), lf == linefeeds::kept);
}
