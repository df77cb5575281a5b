// The plain face's lines: standard input and standard output as lines of
// text, through each host's own calls (terminal/stdio_lines.cpp on POSIX,
// wincon/console_lines.cpp on Windows). The build links the one of its
// platform, with the real host; this header is all the program sees of
// either.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"

namespace pc {

// A signal that ends the program, or Ctrl-C (the interrupt), throws HostGone
// from read_line or write, as the screens' hosts do.
class PlainLines {
 public:
  virtual ~PlainLines() = default;

  // The next line without its line end, or nullopt at the end of input. A
  // line of more than kMaxLine bytes comes back cut to kMaxLine + 1 of them.
  virtual std::optional<std::string> read_line() = 0;
  // After read_line gave nullopt: empty at the end of input, else why the
  // input could not be read (a read error), in the system's words.
  virtual std::string read_error() { return {}; }

  // Writes text on standard output at once; false when it could not be
  // written, with the reason in write_error().
  virtual bool write(std::string_view text) = 0;
  virtual std::string write_error() = 0;

  // Whether a person answers at a terminal or console: a refused answer is
  // then asked again; from a file or pipe it ends the run.
  virtual bool interactive() = 0;

  // The lines' charset: the locale's (UTF-8, Latin-1, ...).
  virtual const Charset& charset() = 0;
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
std::unique_ptr<PlainLines> open_lines();

}  // namespace pc
