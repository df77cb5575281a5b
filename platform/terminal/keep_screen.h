// The PC's last screen, written to the terminal's normal screen as plain
// lines once full-screen mode has ended, so that it stays in view above the
// shell's prompt. Async-signal-safe, for the fatal-signal path too.
#pragma once

#include <string>

#include "platform/pc.h"

namespace pc {

// The last row of the active page with a glyph other than a blank; -1 when
// the page is blank.
int last_text_row(const Video& video);

// The rows of the active page from the top down to the last row with text,
// each as render_row gives it and ended with '\n'. Nothing when the page is blank.
std::string kept_screen(const Video& video, bool utf8);

// The same, written to fd, giving up on a terminal that takes nothing.
void keep_screen(const Video& video, bool utf8, int fd);

}  // namespace pc
