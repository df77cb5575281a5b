// appread: the HUB's reader for received applications.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appread/appread.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// cmd.exe leaves wildcards to the program: mingw-w64's start-up code expands
// them when asked, so that "appread uploads\*.zip" reads every upload.
int _dowildcard = -1;
#endif

namespace {

constexpr int kAllRead = 0, kSomeNotRead = 1, kBadCommandLine = 2;

void usage() {
  std::puts(
      "Usage: appread [--format text|csv|json] FILE...\n"
      "\n"
      "Reads QuillMesh applications: answer files (APP.TXT) that appgen wrote,\n"
      "and ZIP archives holding one. Shows the answers of each, and warns on\n"
      "standard error of whatever in a file is damaged.\n"
      "\n"
      "  --format text  the answers labelled as appgen's review screen shows\n"
      "                 them, one block a file (the default)\n"
      "  --format csv   a header row of the field names, then one row a file\n"
      "  --format json  an array of one object a file\n"
      "  --help         show this text and exit\n"
      "  --version      show the version and exit\n"
      "\n"
      "Exit status: 0 every file was read (warnings or not), 1 a file could not\n"
      "be read or is not an application, or the output could not be written,\n"
      "2 a wrong command line.");
}

// Writes the output whole; false when it could not be written.
bool write_output(const std::string& out) {
#ifdef _WIN32
  // A console takes Unicode as UTF-16: the bytes of UTF-8 would show as
  // characters of its own code page ("J\u251c\u255drgen" for "J\u00fcrgen").
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode)) {
    std::fflush(stdout);
    int n = MultiByteToWideChar(CP_UTF8, 0, out.data(), static_cast<int>(out.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, out.data(), static_cast<int>(out.size()), text.data(), n);
    DWORD written = 0;
    return n == 0 || (WriteConsoleW(console, text.data(), static_cast<DWORD>(n), &written, nullptr) &&
                      written == static_cast<DWORD>(n));
  }
#endif
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
}

int badusage(const std::string& why) {
  std::fprintf(stderr, "appread: %s\nTry 'appread --help'.\n", escape(why).c_str());
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The formats write their own line ends (CSV's are CR LF), and the
  // messages theirs: no translation to CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string format = "text";
  std::vector<std::string> paths;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!options || arg.empty() || arg[0] != '-') {
      paths.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help") {
      usage();
      return kAllRead;
    } else if (arg == "--version") {
      std::puts("appread (QuillMesh Application Generator) 1.0");
      return kAllRead;
    } else if (arg == "--format" || arg.starts_with("--format=")) {
      if (arg == "--format") {
        if (++i == argc) return badusage("--format needs text, csv or json");
        format = argv[i];
      } else {
        format = arg.substr(std::strlen("--format="));
      }
      if (format != "text" && format != "csv" && format != "json")
        return badusage("unknown format '" + format + "': text, csv or json");
    } else {
      return badusage("unknown option '" + arg + "'");
    }
  }
  if (paths.empty()) return badusage("no file given");

  int status = kAllRead;
  std::vector<application> apps;
  for (const std::string& path : paths) {
    loaded file = loadfile(path);
    if (!file.error.empty()) {
      std::fprintf(stderr, "appread: %s: %s\n", escape(path).c_str(), escape(file.error).c_str());
      status = kSomeNotRead;
    }
    for (const upload& u : file.files) {
      application app = readrecord(u.name, u.bytes);
      if (!app.notapp.empty()) {
        std::fprintf(stderr, "appread: %s: %s\n", escape(u.name).c_str(), app.notapp.c_str());
        status = kSomeNotRead;
        continue;
      }
      for (const std::string& w : app.warnings) std::fprintf(stderr, "appread: %s\n", w.c_str());
      apps.push_back(std::move(app));
    }
  }

  std::string out = format == "csv" ? formatcsv(apps) : format == "json" ? formatjson(apps) : formattext(apps);
  if (!write_output(out)) {
    std::fprintf(stderr, "appread: cannot write the output: %s\n", std::strerror(errno));
    return kSomeNotRead;
  }
  return status;
}
