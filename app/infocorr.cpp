#include "app/app.h"
#include "platform/console.h"

// The review screen: every answer but HUBrec, then the Y/N question, asked
// again at the same place until it reads Y, y, N or n. N asks everything again.
void infocorr() {
  dos::clrscr();
  heading();
  dos::printf("\n");
  const auto* record = reinterpret_cast<const char*>(&info);
  for (const infofield& f : infofields)
    if (f.reviewed) dos::printf("\n%*s: %s", kLabelWidth, f.label, record + f.offset);
  dos::printf("\n\n%s", correctquestion);
  for (;;) {
    dos::gotoxy(30, 24);
    char correct = static_cast<char>(dos::getche());
    if (correct == 'y' || correct == 'Y') return;
    if (correct == 'n' || correct == 'N') {
      loop = 0;
      return;
    }
  }
}
