#include "app/app.h"
#include "platform/textfile.h"

// The answer file's steps after the answers are confirmed, the same for the
// screens and for the plain lines: each face says between them, in its own
// way, that APP.TXT is being created.

dos::Stream* openanswers() {
  comma();
  dos::Stream* fileopen = dos::fopen("APP.TXT", "wt+");
  if (fileopen == nullptr) {
    fileerror("Error opening file APP.TXT", dos::file_error());
    appstatus = 1;
  }
  return fileopen;
}

bool writeanswers(dos::Stream* fileopen) {
  bool written = dos::fwrite(&info, sizeof(info), 1, fileopen) == 1;
  if (dos::fclose(fileopen) != 0) written = false;
  if (!written) {
    fileerror("Error writing file APP.TXT", dos::file_error());
    appstatus = 1;
    return false;
  }
  // In place, but its folder not confirmed: said so, and still status 0, as
  // the answers are in APP.TXT and status 1 would promise the old file.
  if (*dos::file_unconfirmed() != '\0')
    fileerror("APP.TXT is in place, but the disk has not confirmed it", dos::file_unconfirmed());
  appstatus = 0;
  return true;
}
