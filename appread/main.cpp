// appread: the HUB's reader for received applications.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appread/appread.h"
#include "platform/write_all.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// cmd.exe leaves wildcards to the program: mingw-w64's start-up code expands
// them when asked, so that "appread uploads\*.zip" reads every upload.
int _dowildcard = -1;
#endif

namespace {

// 0: every file read whole and a valid application; 1: not so, or no output.
constexpr int kAllValid = 0, kNotAllValid = 1, kBadCommandLine = 2;

// The output goes out in pieces of about this size, or after every
// application where a person watches it.
constexpr std::size_t kPiece = 64 * 1024;

constexpr const char* kUsage =
    "Usage: appread [--format text|csv|json] [--csv-raw] FILE...\n"
    "\n"
    "Reads QuillMesh applications: answer files (APP.TXT) that appgen wrote,\n"
    "and ZIP archives holding them. Shows the answers of each as it is read,\n"
    "and warns on standard error of whatever in a file is damaged, naming the\n"
    "file and the field. A FILE of - is standard input.\n"
    "\n"
    "  --format text  the answers labelled as appgen's review screen shows\n"
    "                 them, one block a file (the default)\n"
    "  --format csv   a header row of the field names, then one row a file; a\n"
    "                 value that begins with =, +, -, @, a tab or a carriage\n"
    "                 return gets a single quote before it, so that a\n"
    "                 spreadsheet does not take it for a formula\n"
    "  --format json  an array of one object a file\n"
    "  --csv-raw      no single quote before such CSV values\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Control characters in answers and file names are shown as escapes (\\n,\n"
    "\\t, \\r, \\xHH, and \\\\ for a backslash) in text and CSV, where a line\n"
    "feed stays in its quoted value; JSON escapes them as JSON does.\n"
    "\n"
    "Exit status: 0 every file was read and is a whole, valid application,\n"
    "1 a file is damaged (a warning), cannot be read or is not an application,\n"
    "or the output could not be written, 2 a wrong command line.\n";

// Writes all of text to standard output; false with errno set when it cannot.
// Each piece ends with a whole application, so never inside a character.
bool writeout(std::string_view text) {
#ifdef _WIN32
  // A console takes Unicode as UTF-16: the bytes of UTF-8 would show as
  // characters of its own code page ("J\u251c\u255drgen" for "J\u00fcrgen").
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!text.empty() && GetConsoleMode(console, &mode)) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    DWORD written = 0;
    if (WriteConsoleW(console, wide.data(), static_cast<DWORD>(n), &written, nullptr) &&
        written == static_cast<DWORD>(n))
      return true;
    errno = EIO;
    return false;
  }
#endif
  return pc::write_all(STDOUT_FILENO, text.data(), text.size());
}

// The output could not be written; errno says why.
struct output_failed {
  int error;
};

void flush(std::string& out) {
  if (!writeout(out)) throw output_failed{errno};
  out.clear();
}

// --help and --version: the text, or status 1 where standard output cannot take it.
int show(const char* text) {
  if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "appread: cannot write the output: %s\n", std::strerror(errno));
    return kNotAllValid;
  }
  return kAllValid;
}

int badusage(const std::string& why) {
  std::fprintf(stderr, "appread: %s\nTry 'appread --help' for more information.\n", escapename(why).c_str());
  return kBadCommandLine;
}

void complain(std::string_view name, const std::string& why) {
  std::fprintf(stderr, "appread: %s: %s\n", escapename(name).c_str(), why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The formats write their own line ends (CSV's are CR LF), and the
  // messages theirs: no translation to CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  format form = format::text;
  bool csvraw = false;
  std::vector<const char*> paths;  // argv's own, not copies: 10,000 names cost no more than they must
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!options || arg == "-" || !arg.starts_with('-')) {
      paths.push_back(argv[i]);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help") {
      return show(kUsage);
    } else if (arg == "--version") {
      return show("appread (QuillMesh Application Generator) 1.0\n");
    } else if (arg == "--csv-raw") {
      csvraw = true;
    } else if (arg == "--format" || arg.starts_with("--format=")) {
      std::string name;
      if (arg == "--format") {
        if (++i == argc) return badusage("--format needs text, csv or json");
        name = argv[i];
      } else {
        name = arg.substr(std::strlen("--format="));
      }
      if (name == "text") {
        form = format::text;
      } else if (name == "csv") {
        form = format::csv;
      } else if (name == "json") {
        form = format::json;
      } else {
        return badusage("unknown format '" + name + "': text, csv or json");
      }
    } else if (arg.starts_with("--")) {
      return badusage("unrecognized option '" + std::string(arg) + "'");
    } else {
      return badusage(std::string("invalid option -- '") + arg[1] + "'");
    }
  }
  if (paths.empty()) return badusage("no file given");

  int status = kAllValid;
  const bool watched = ::isatty(STDOUT_FILENO) == 1;
  listing list(form, csvraw);
  std::string out;
  out.reserve(kPiece + 4096);

  findings to;
  to.refused = [&](std::string_view name, const std::string& why) {
    complain(name, why);
    status = kNotAllValid;
  };
  to.answerfile = [&](const upload& u) {
    application app = readrecord(u.name, u.bytes);
    if (!app.refused.empty()) return to.refused(u.name, app.refused);
    for (const std::string& w : app.warnings) std::fprintf(stderr, "appread: %s\n", w.c_str());
    if (!app.warnings.empty()) status = kNotAllValid;
    list.add(app, out);
    if (watched || out.size() >= kPiece) flush(out);
  };

  try {
    list.start(out);
    for (const char* path : paths) readfile(path, to);
    list.finish(out);
    flush(out);
  } catch (const output_failed& failed) {
    std::fprintf(stderr, "appread: cannot write the output: %s\n", std::strerror(failed.error));
    return kNotAllValid;
  }
  return status;
}
