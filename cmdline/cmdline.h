// The command line of both programs, read as GNU programs read theirs: long
// options only, never abbreviated, "--name=VALUE" or "--name VALUE" for an
// option that takes a value, "--" before operands that begin with "-", and
// "-" an operand of its own. --help and --version come with every program.
// Whatever is wrong anywhere on the line is refused with status 2, even
// beside --help; a line that is right but asks for --help or --version shows
// that text (the first of the two given) instead of running.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmdline {

// Exit statuses: the line asked for a text and it was written, or it could
// not be written; the line was wrong.
constexpr int kShown = 0, kWriteError = 1, kUsageError = 2;
// Returned when the program is to go on and run.
constexpr int kRun = -1;

// One option of a program: its name without the dashes, whether it takes a
// value, and its lines in the --help text.
struct option {
  std::string_view name;
  bool takes_value;
  std::string_view help;
};

// What the line asked for: each option as given, in order, and the operands
// (argv's own strings).
struct parsed {
  struct given {
    std::string_view name, value;
  };
  std::vector<given> options;
  std::vector<const char*> operands;

  bool has(std::string_view name) const;
  // The value of the last --name given, or empty.
  std::string_view value(std::string_view name) const;
};

struct program {
  const char* name;                  // as messages name it: "appgen"
  std::string_view usage;            // the --help text before the options
  std::span<const option> options;   // including help and version
  std::string_view usage_end;        // the --help text after the options
  // What the program says when it is given no operand, which it needs (as
  // "no file given"); null for a program that takes none.
  const char* no_operand;
  // The program's own rules for a line that parsed: what its values and
  // operands must be. Empty when the line is right, else the reason.
  std::string (*check)(const parsed&);
};

// Reads argv (argv[0] is not read: messages name the program by name). What
// was typed is shown in a message as shown() shows it.
// kRun with `line` filled when the program is to run; otherwise the help or
// version text went to out, or the reason to err, and the exit status.
int read(const program& p, int argc, char** argv, parsed& line, std::FILE* out, std::FILE* err);

// Closes standard output, what stdio holds of it written first: 0, or the
// errno value of the failure, which may show only here (NFS, a quota).
int close_stdout();

// The --version text: name, version, copyright, licence, no warranty.
std::string version_text(const char* name);

}  // namespace cmdline
