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
  dos::printf("\n\n1. Regional HUB  --> Must have High Speed modem");
  dos::printf("\n2. Local HUB");
  dos::printf("\n3. Node");
  dos::printf("\n\nPlease choose one: ");

  std::int16_t type = 0;
  int i = 0;
  while (i == 0) {
    dos::gotoxy(20, 11);
    get_int(1, &type, 1, 1, 13, 0);
    if (type == 1) {
      std::strcpy(info.HUB, "Regional HUB");
      i = 1;
    } else if (type == 2 || type == 3) {
      std::strcpy(info.HUB, type == 2 ? "Local HUB" : "Node");
      dos::printf("\n\n\nWhat HUB will you receive mail from: ");
      askfield(38, 14, 30, info.HUBrec);
      i = 1;
    }
  }

  dos::printf("\n\n\npress any key...");
  dos::getch();
}
