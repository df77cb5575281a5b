// The PC's last screen, written to the terminal's normal screen as plain
// lines once full-screen mode has ended, so that it stays in view above the
// shell's prompt. Async-signal-safe, for the fatal-signal path too.
#pragma once

#include <cstddef>
#include <string>

#include "platform/charset.h"
#include "platform/pc.h"

namespace pc {

// The last row of the active page with a glyph other than a blank; -1 when
// the page is blank.
int last_text_row(const Video& video);

// The rows of the active page from the top down to the last row with text,
// each as render_row gives it and ended with '\n'. Nothing when the page is blank.
std::string kept_screen(const Video& video, const Charset& charset);

// Writes a piece of the kept screen to fd; false to stop (the terminal
// takes nothing). Async-signal-safe, as the one the terminal host gives.
using KeptWrite = bool (*)(int fd, const char* data, std::size_t size);

// The same, written to fd through `write`, from a buffer on the stack.
void keep_screen(const Video& video, const Charset& charset, int fd, KeptWrite write);

}  // namespace pc
