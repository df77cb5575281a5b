#include <string>

#include "app/app.h"
#include "platform/console.h"

// On standard error: the program's own text, then, as any terminal program
// gives it, the reason.
void fileerror(const char* message, const char* reason) {
  std::string text = std::string(message) + "\nappgen: APP.TXT: " + reason + "\n";
  dos::put_stderr(text.c_str());
}
