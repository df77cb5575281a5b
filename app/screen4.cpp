#include <cstdint>
#include <cstring>

#include "app/app.h"
#include "input/input.h"
#include "platform/console.h"

// The HUB type screen: a one-digit choice, asked again in silence until it is
// 1, 2 or 3; a Local HUB or a Node also names the HUB it receives mail from.
void screen4() {
  dos::clrscr();
  heading();
  dos::printf("\n\n%s", hubtypes[0].menu);
  dos::printf("\n%s", hubtypes[1].menu);
  dos::printf("\n%s", hubtypes[2].menu);
  dos::printf("\n\nPlease choose one: ");

  std::int16_t type = 0;
  int i = 0;
  while (i == 0) {
    dos::gotoxy(20, 11);
    get_int(1, &type, 1, 1, 13, 0);
    if (type >= 1 && type <= 3) {
      std::strcpy(info.HUB, hubtypes[type - 1].text);
      if (hubtypes[type - 1].asks_hubrec) {
        dos::printf("\n\n\n%s: ", hubquestion);
        askfield(38, 14, 30, info.HUBrec);
      }
      i = 1;
    }
  }

  dos::printf("\n\n\npress any key...");
  dos::getch();
}
