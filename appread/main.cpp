// appread: the HUB's reader for received applications.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "appread/appread.h"
#include "appread/options.h"
#include "cmdline/cmdline.h"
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
constexpr int kAllValid = 0, kNotAllValid = 1;

// The output goes out in pieces of about this size, or after every
// application where a person watches it.
constexpr std::size_t kPiece = 64 * 1024;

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

// The run's status once standard output is closed: a write that fails only
// at the close (NFS, a quota) is a failure too.
int ended(int status) {
  int error = cmdline::close_stdout();
  if (error == 0) return status;
  std::fprintf(stderr, "appread: cannot write the output: %s\n", std::strerror(error));
  return kNotAllValid;
}

void complain(std::string_view name, const std::string& why) {
  std::fprintf(stderr, "appread: %s: %s\n", escapename(name).c_str(), why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // On Windows standard output and error stay in text mode, which ends each
  // line in CR LF in a file or a pipe, as Windows' own programs write text;
  // the console takes Unicode itself (writeout). CSV writes its own CR LF,
  // and keeps a line feed inside a value as it is: no translation for it.
  readoptions line;
  if (int status = options(argc, argv, stdout, stderr, line); status >= 0)
    return status == cmdline::kWriteError ? status : ended(status);  // that failure is told already
#ifdef _WIN32
  if (line.form == format::csv) _setmode(_fileno(stdout), _O_BINARY);
#endif

  int status = kAllValid;
  const bool watched = ::isatty(STDOUT_FILENO) == 1;
  listing list(line.form, line.csvraw);
  std::string out;
  out.reserve(kPiece + 4096);

  application app;  // one for every file: its strings keep their room
  findings to;
  to.refused = [&](std::string_view name, const std::string& why) {
    complain(name, why);
    status = kNotAllValid;
  };
  to.answerfile = [&](const upload& u) {
    readrecord(u.name, u.bytes, app);
    if (!app.refused.empty()) return to.refused(u.name, app.refused);
    for (const std::string& w : app.warnings) std::fprintf(stderr, "appread: %s\n", w.c_str());
    if (!app.warnings.empty()) status = kNotAllValid;
    list.add(app, out);
    if (watched || out.size() >= kPiece) flush(out);
  };

  try {
    list.start(out);
    for (const char* path : line.paths) readfile(path, to);
    list.finish(out);
    flush(out);
  } catch (const output_failed& failed) {
    std::fprintf(stderr, "appread: cannot write the output: %s\n", std::strerror(failed.error));
    return kNotAllValid;
  }
  return ended(status);
}
