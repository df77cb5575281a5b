/*
 * Turns the command line into the readoptions that main works from. The tables and check describe
 * the program to cmdline::read, which does the parsing; options then translates the parsed words
 * into a format, a flag and the list of paths. Any status but kRun goes straight back to the
 * caller, with the readoptions left untouched.
 */
#include "appread/options.h"

#include <string>
#include <utility>

#include "cmdline/cmdline.h"

namespace {

constexpr char kUsage[] =
    "Usage: appread [OPTION]... FILE...\n"
    "\n"
    "Reads QuillMesh applications: answer files (APP.TXT) that appgen wrote,\n"
    "and ZIP archives holding them. Shows the answers of each as it is read,\n"
    "and warns on standard error of whatever in a file is damaged, naming the\n"
    "file and the field. A FILE of - is standard input.\n"
    "\n";

constexpr cmdline::option kOptions[] = {
    {"format", true,
     "  --format text  the answers labelled as appgen's review screen shows\n"
     "                 them, one block a file (the default)\n"
     "  --format csv   a header row of the field names, then one row a file; a\n"
     "                 value that begins with =, +, -, @, a tab or a carriage\n"
     "                 return gets a single quote before it, so that a\n"
     "                 spreadsheet does not take it for a formula\n"
     "  --format json  an array of one object a file\n"},
    {"csv-raw", false, "  --csv-raw      no single quote before such CSV values (with --format csv)\n"},
    {"help", false, "  --help         show this text and exit\n"},
    {"version", false, "  --version      show the version and exit\n"},
};

constexpr char kUsageEnd[] =
    "\n"
    "Control characters in answers and file names are shown as escapes (\\n,\n"
    "\\t, \\r, \\xHH, and \\\\ for a backslash) in text and CSV, where a line\n"
    "feed stays in its quoted value; JSON escapes them as JSON does. A file\n"
    "name's controls of bidirectional text are shown as \\uHHHH (\\u202E).\n"
    "\n"
    "Exit status: 0 every file was read and is a whole, valid application,\n"
    "1 a file is damaged (a warning), cannot be read or is not an application,\n"
    "or the output could not be written, 2 a wrong command line.\n";

struct named_format {
  std::string_view name;
  format form;
};
// The names accepted after --format. The help in kOptions and the message in check spell them out
// again, so a new format has to be added there as well.
constexpr named_format kFormats[] = {{"text", format::text}, {"csv", format::csv}, {"json", format::json}};

// Gives a pointer into the constant table, or nullptr for an unknown name; the match is exact, so
// "CSV" is not found.
const named_format* find_format(std::string_view name) {
  for (const named_format& f : kFormats)
    if (f.name == name) return &f;
  return nullptr;
}

// Returns the complaint, or an empty string when the options agree. The format's name is judged
// first: --csv-raw with --format xml is told of the unknown format, with --format json of the
// missing csv.
std::string check(const cmdline::parsed& line) {
  std::string_view name = line.value("format");
  if (line.has("format") && find_format(name) == nullptr)
    return "unknown format '" + std::string(name) + "': text, csv or json";
  if (line.has("csv-raw") && name != "csv") return "--csv-raw needs --format csv";
  return "";
}

constexpr cmdline::program kAppread = {
    .name = "appread",
    .usage = kUsage,
    .options = kOptions,
    .usage_end = kUsageEnd,
    .no_operand = "no file given",
    .check = check,
};

}  // namespace

int options(int argc, char** argv, std::FILE* out, std::FILE* err, readoptions& to) {
  cmdline::parsed line;
  int status = cmdline::read(kAppread, argc, argv, line, out, err);
  if (status != cmdline::kRun) return status;
  // find_format's result is used without a test for nullptr, which relies on check refusing
  // unknown names before kRun is returned. Without --format the caller's default form stays.
  if (line.has("format")) to.form = find_format(line.value("format"))->form;
  to.csvraw = line.has("csv-raw");
  to.paths = std::move(line.operands);
  return cmdline::kRun;
}
