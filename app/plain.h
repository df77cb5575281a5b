// appgen --plain: the application's questions as plain lines of text, for a
// screen reader, a terminal without cursor addressing, or a file of answers.
// The same record, delimiters and answer file as the screens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/lines.h"

// The port of the plain face's lines (platform/lines.h), by the names the
// plain face uses.
using pc::kMaxLine;
using pc::LineSplitter;
using pc::PlainLines;

// The welcome text, every pass of the questions and the review, then, once
// the answers are confirmed, APP.TXT through the screens' own steps.
// Returns the exit status: 0 APP.TXT written, 1 not (an answer refused from
// a file, the end of input, standard output or APP.TXT failing).
int plainmain(PlainLines& lines);

// One line judged as the answer to a text field: its code page 437 text, or
// why it is refused. Characters are decoded as the terminal's keys are.
struct PlainAnswer {
  std::string text;
  std::string refusal;  // empty when the answer is taken
};
PlainAnswer plain_answer(std::string_view line, const pc::Charset& charset, const char* label, std::size_t maxlen);

// Code page 437 text as the lines' characters: UTF-8, or Latin-1 with "?"
// for a glyph Latin-1 lacks. Never a control character.
std::string plain_text(std::string_view cp437, const pc::Charset& charset);
