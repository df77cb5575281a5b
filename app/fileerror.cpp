#include <string>

#include "app/app.h"
#include "platform/console.h"
#include "platform/textfile.h"

// The answer file's failure on standard error: the program's own text, then,
// as any terminal program gives it, the reason the system gave.
void fileerror(const char* message) {
  std::string text = std::string(message) + "\nappgen: APP.TXT: " + dos::file_error() + "\n";
  dos::put_stderr(text.c_str());
}
