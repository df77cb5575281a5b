// appread: reads the answer files that appgen writes, for the HUB that receives them.
#pragma once

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/infoall.h"

inline constexpr std::size_t kFields = std::size(infofields);

// The two fields that the HUB type screen fills, by their place in infofields.
inline constexpr std::size_t kHUBrec = 15, kHUB = 16;
static_assert(std::string_view(infofields[kHUBrec].name) == "HUBrec");
static_assert(std::string_view(infofields[kHUB].name) == "HUB");

// The record as appgen writes it, and the most an answer file can hold: text
// mode writes each line feed of the record as a carriage return and a line feed.
inline constexpr std::size_t kRecordSize = sizeof(infoall);
static_assert(kRecordSize == 393);
inline constexpr std::size_t kLongestFile = 2 * kRecordSize;

// One answer file's bytes as found: a file of its own or an entry of a ZIP archive.
struct upload {
  std::string_view name;   // the file's name, "archive.zip:APP.TXT" for an entry
  std::string_view bytes;  // at most kLongestFile
};

// Where the reader hands what it finds, in the order found: each answer file,
// and each file, archive or entry that it does not read, with the reason.
struct findings {
  std::function<void(const upload&)> answerfile;
  std::function<void(std::string_view name, const std::string& why)> refused;
};

// Reads the file at path, or standard input for "-": the file itself, or each
// entry named APP.TXT (any case, in any folder) of a ZIP archive. Reads no
// more than kLongestFile bytes and one beyond of any answer file, and opens
// nothing that is not a regular file.
void readfile(const std::string& path, const findings& to);

// Each entry named APP.TXT of the ZIP archive in the regular file open on
// fd, of size bytes, in the order of its central directory. A file without
// an end record is refused with no_archive where one is given, and
// otherwise as an archive cut short.
void readzip(int fd, long long size, const std::string& path, const findings& to, const std::string& no_archive = "");

// One application, cut into its answers.
struct application {
  std::string name;
  std::array<std::string, kFields> answers;  // code page 437 bytes, in record order
  std::vector<std::string> warnings;         // what is wrong with the record, each naming the file
  std::string refused;                       // why this is no application; empty if it is one
};

// Undoes text mode: every 0x0D 0x0A back to 0x0A.
std::string untext(std::string_view bytes);

// Cuts an answer file's bytes into the answers and checks them.
application readrecord(std::string_view name, std::string_view bytes);
// The same into app, whose strings keep their room from one file to the
// next: over many files no answer costs an allocation.
void readrecord(std::string_view name, std::string_view bytes, application& app);

// Whether escape turns a line feed into "\n" too, or leaves it for a quoted CSV value.
enum class linefeeds { escaped, kept };

// Shows control bytes and the backslash as escapes (\n, \t, \r, \\, \xHH); other bytes unchanged.
std::string escape(std::string_view bytes, linefeeds lf = linefeeds::escaped);

// A byte's two hexadecimal digits, in upper case, as every escape shows them.
void hex_digits(std::string& out, unsigned char b);

// Printable ASCII but the backslash: bytes that escape, toutf8, validutf8
// and escapename all leave as they are, so that the formats copy them as
// they are, the common case, without a pass of each.
bool printable_ascii(std::string_view bytes);

// Code page 437 bytes as UTF-8.
std::string toutf8(std::string_view cp437);

// The bytes with each piece that is not valid UTF-8 replaced by U+FFFD.
std::string validutf8(std::string_view bytes);

// A file name as messages, the text format and CSV show it: valid UTF-8,
// its control characters escaped as escape does.
std::string escapename(std::string_view name, linefeeds lf = linefeeds::escaped);

enum class format { text, csv, json };

// The output of a run in one format, written as the files are read: its
// start, each application in turn, its end.
class listing {
 public:
  // csvraw: CSV cells that a spreadsheet takes for a formula are kept as they are.
  explicit listing(format form, bool csvraw = false) : form_(form), csvraw_(csvraw) {}
  void start(std::string& out) const;
  void add(const application& app, std::string& out);
  void finish(std::string& out) const;

 private:
  format form_;
  bool csvraw_;
  bool first_ = true;
};

// Each format's part for one application; first tells the first of a run.
void formattext(const application& app, bool first, std::string& out);
void formatcsv(const application& app, bool raw, std::string& out);
void formatjson(const application& app, bool first, std::string& out);
