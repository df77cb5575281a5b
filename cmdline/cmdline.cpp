/*
 * Turns argv into options and operands, and decides whether the program runs or ends with a text.
 * read() has parse() sort the words, then tests for operands the program does not take and for its
 * own rules; a fault from these goes to usage_error(). Only a line without one can reach the help
 * or version text, and a missing operand is looked for last. close_stdout() stands apart and
 * reports failures that show at the flush or the close.
 */
#include "cmdline/cmdline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cmdline/shown.h"

#ifdef _WIN32
#include <io.h>
#define close_fd _close
#else
#include <unistd.h>
#define close_fd ::close
#endif

namespace cmdline {

namespace {

const option* find(const program& p, std::string_view name) {
  for (const option& o : p.options)
    if (o.name == name) return &o;
  return nullptr;
}

// Reads the words into line; empty when they are all known, else the first
// fault in the words, as getopt_long words it.
std::string parse(const program& p, int argc, char** argv, parsed& line) {
  std::string fault;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
#ifdef _WIN32
    if (options && word == "/?") {  // a Windows program's own way to ask for the help
      line.options.push_back({"help", {}});
      continue;
    }
#endif
    // A lone "-" and, after "--", any word at all are operands; operands may also stand between
    // options.
    if (!options || word == "-" || !word.starts_with('-')) {
      line.operands.push_back(argv[i]);
      continue;
    }
    if (word == "--") {
      options = false;
      continue;
    }
    if (!fault.empty()) continue;  // the first fault is told; operands are still counted
    if (!word.starts_with("--")) {
      // The whole character, as the word cannot be shown by halves.
      std::size_t length = std::max<std::size_t>(utf8_length(word.substr(1)), 1);
      // There are no short options, so "-xyz" is refused for its x; a byte that starts no whole
      // character counts as one, so the message still quotes it.
      fault = "invalid option -- '" + std::string(word.substr(1, length)) + "'";
      continue;
    }
    std::string_view name = word.substr(2), value;
    // Split at the first equals sign: "--name=a=b" gives the value "a=b", and "--name=" an empty
    // value that still counts as given.
    std::size_t equals = name.find('=');
    bool has_value = equals != std::string_view::npos;
    if (has_value) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const option* o = find(p, name);
    if (o == nullptr) {
      fault = "unrecognized option '" + std::string(word) + "'";
    } else if (!o->takes_value && has_value) {
      fault = "option '--" + std::string(name) + "' doesn't allow an argument";
    } else if (o->takes_value && !has_value && i + 1 == argc) {
      fault = "option '--" + std::string(name) + "' requires an argument";
    } else {
      // The next word is the value whatever it looks like, even "--"; ++i keeps the loop from
      // reading it again.
      if (o->takes_value && !has_value) value = argv[++i];
      // Both are views, into the option table's name and argv's bytes, so these must outlive line.
      line.options.push_back({o->name, value});
    }
  }
  return fault;
}

// A text for standard output; a failure to write it is the program's failure.
int show(const program& p, std::string_view text, std::FILE* out, std::FILE* err) {
  // A short write is not tested here: it sets the stream's error flag, which ferror finds after
  // the flush.
  std::fwrite(text.data(), 1, text.size(), out);
  if (std::fflush(out) == 0 && std::ferror(out) == 0) return kShown;
  std::fprintf(err, "%s: cannot write the output: %s\n", p.name, std::strerror(errno));
  return kWriteError;
}

// why may quote words as typed, so it passes through shown() before it reaches err.
int usage_error(const program& p, std::string_view why, std::FILE* err) {
  std::string text = shown(why);
  std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", p.name, text.c_str(), p.name);
  return kUsageError;
}

}  // namespace

bool parsed::has(std::string_view name) const {
  for (const given& g : options)
    if (g.name == name) return true;
  return false;
}

// A later match overwrites an earlier one; has() tells an empty value from an option not given.
std::string_view parsed::value(std::string_view name) const {
  std::string_view v;
  for (const given& g : options)
    if (g.name == name) v = g.value;
  return v;
}

int read(const program& p, int argc, char** argv, parsed& line, std::FILE* out, std::FILE* err) {
  line = parsed{};
  std::string fault = parse(p, argc, argv, line);
  if (fault.empty() && p.no_operand == nullptr && !line.operands.empty())
    fault = "extra operand '" + std::string(line.operands.front()) + "'";
  // Runs even beside --help and before a missing operand is tested for, so check must cope with an
  // empty operand list.
  if (fault.empty() && p.check != nullptr) fault = p.check(line);
  if (!fault.empty()) return usage_error(p, fault, err);
  for (const parsed::given& g : line.options) {
    if (g.name == "help") {
      std::string text(p.usage);
      for (const option& o : p.options) text += o.help;
      text += p.usage_end;
      return show(p, text, out, err);
    }
    if (g.name == "version") return show(p, version_text(p.name), out, err);
  }
  // Tested after the loop, so that --help and --version work without an operand.
  if (p.no_operand != nullptr && line.operands.empty()) return usage_error(p, p.no_operand, err);
  return kRun;
}

int close_stdout() {
  int error = 0;
  // EIO stands in when the stream has failed but errno is 0, so that the failure is not returned
  // as success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) error = errno != 0 ? errno : EIO;
  // The descriptor is closed even after a failed flush, but the first error is the one kept.
  if (close_fd(1) != 0 && error == 0) error = errno;
  return error;
}

std::string version_text(const char* name) {
  return std::string(name) + " (QuillMesh Application Generator) " APPGEN_VERSION "\n"
         "Copyright (c) 2026 The QuillMesh Application Generator developers\n"
         "License MIT: the LICENSE file that comes with the program.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace cmdline
