#include "app/app.h"
#include "platform/console.h"

// The names and the address. Empties the record first: every pass through
// the entry screens starts from empty fields.
void screen2() {
  dos::clrscr();
  clearstruct();
  heading();
  dos::printf("\n\n     BBS Name: ");
  dos::printf("\n   Sysop Name: ");
  dos::printf("\nCo-Sysop Name: ");
  dos::printf("\n  BBS Address: ");
  dos::printf("\n         City: ");
  dos::printf("\n        State: ");
  dos::printf("\n      Zipcode: ");
  askfield(16, 7, 30, info.BBSName);
  askfield(16, 8, 30, info.Sysop);
  askfield(16, 9, 30, info.CoSysop);
  askfield(16, 10, 30, info.Address);
  askfield(16, 11, 25, info.City);
  askfield(16, 12, 2, info.State);
  askfield(16, 13, 10, info.Zip);
  dos::printf("\n\n\npress any key...");
  dos::getch();
}
