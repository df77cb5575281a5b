// appgen --plain: the application's questions as plain lines of text, for a
// screen reader, a terminal without cursor addressing, or a file of answers.
// The same record, delimiters and answer file as the screens.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where the plain face's lines come from and go to: standard input and
// standard output, through each system's own calls (app/posix/,
// app/windows/). A signal that ends the program, or Ctrl-C, throws
// pc::HostGone from read_line or write, as the screens' hosts do.
class PlainLines {
 public:
  virtual ~PlainLines() = default;

  // The next line without its line end, or nullopt at the end of input. A
  // line of more than kMaxLine bytes comes back cut to kMaxLine + 1 of them.
  virtual std::optional<std::string> read_line() = 0;

  // Writes text on standard output at once; false when it could not be
  // written, with the reason in write_error().
  virtual bool write(std::string_view text) = 0;
  virtual std::string write_error() = 0;

  // Whether a person answers at a terminal or console: a refused answer is
  // then asked again; from a file or pipe it ends the run.
  virtual bool interactive() = 0;

  // Whether the lines are UTF-8; else each byte is a Latin-1 character.
  virtual bool utf8() = 0;
};

// More than any answer can take, however it is encoded.
inline constexpr std::size_t kMaxLine = 1024;

// Bytes as they are read, cut into lines of at most kMaxLine + 1 bytes, so
// that no line, however long, takes more memory than that.
class LineSplitter {
 public:
  void take(std::string_view bytes);
  // The next whole line without its "\n"; at the end of input also a last
  // one that has none. nullopt when there is none yet (or no more).
  std::optional<std::string> next(bool at_end);

 private:
  std::string partial_;
  std::deque<std::string> lines_;
};

// Standard input and output as lines; on POSIX the signals that end the
// program are caught from here on, as the terminal host catches them.
std::unique_ptr<PlainLines> open_plain_lines();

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
PlainAnswer plain_answer(std::string_view line, bool utf8, const char* label, std::size_t maxlen);

// Code page 437 text as the lines' characters: UTF-8, or Latin-1 with "?"
// for a glyph Latin-1 lacks. Never a control character.
std::string plain_text(std::string_view cp437, bool utf8);
