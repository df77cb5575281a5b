#include "app/app.h"
#include "platform/console.h"

// The telephone numbers, the modem speed, the hours, the software and the
// other networks carried. The record was emptied by screen2.
void screen3() {
  dos::clrscr();
  heading();
  dos::printf("\n\n  Voice Phone Number: ");
  dos::printf("\n          Fax Number: ");
  dos::printf("\n  Primary BBS Number: ");
  dos::printf("\n         Modem Speed:                    %s", modemhint);
  dos::printf("\n           BBS Hours: ");
  dos::printf("\n        BBS Software: ");
  dos::printf("\n         Mail Tosser: ");
  dos::printf("\nOther NET's you ECHO: ");
  askfield(23, 7, 14, info.PhoneNum);
  askfield(23, 8, 14, info.FaxNum);
  askfield(23, 9, 14, info.BBSNum);
  askfield(23, 10, 15, info.ModemSpeed);
  askfield(23, 11, 10, info.Hours);
  askfield(23, 12, 19, info.BBSSoft);
  askfield(23, 13, 19, info.MailSoft);
  askfield(23, 14, 55, info.NetsEcho);
  dos::printf("\n\n\npress any key...");
  dos::getch();
}
