#include "app/app.h"
#include "platform/textfile.h"

// The answer file's steps after the answers are confirmed, the same for the
// screens and for the plain lines: each face says between them, in its own
// way, that APP.TXT is being created.

dos::Stream* openanswers() {
  comma();
  dos::Stream* fileopen = dos::fopen("APP.TXT", "wt+");
  if (fileopen == nullptr) {
    fileerror("Error opening file APP.TXT");
    appstatus = 1;
  }
  return fileopen;
}

bool writeanswers(dos::Stream* fileopen) {
  bool written = dos::fwrite(&info, sizeof(info), 1, fileopen) == 1;
  if (dos::fclose(fileopen) != 0) written = false;
  if (!written) {
    fileerror("Error writing file APP.TXT");
    appstatus = 1;
    return false;
  }
  appstatus = 0;
  return true;
}
