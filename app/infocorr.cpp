#include "app/app.h"
#include "platform/console.h"

// The review screen: every answer but HUBrec, then the Y/N question, asked
// again at the same place until it reads Y, y, N or n. N asks everything again.
void infocorr() {
  dos::clrscr();
  heading();
  dos::printf("\n\n            BBS Name: %s", info.BBSName);
  dos::printf("\n          Sysop Name: %s", info.Sysop);
  dos::printf("\n       Co-Sysop Name: %s", info.CoSysop);
  dos::printf("\n         BBS Address: %s", info.Address);
  dos::printf("\n                City: %s", info.City);
  dos::printf("\n               State: %s", info.State);
  dos::printf("\n             Zipcode: %s", info.Zip);
  dos::printf("\n  Voice Phone Number: %s", info.PhoneNum);
  dos::printf("\n          Fax Number: %s", info.FaxNum);
  dos::printf("\n  Primary BBS Number: %s", info.BBSNum);
  dos::printf("\n         Modem Speed: %s", info.ModemSpeed);
  dos::printf("\n           BBS Hours: %s", info.Hours);
  dos::printf("\n        BBS Software: %s", info.BBSSoft);
  dos::printf("\n         Mail Tosser: %s", info.MailSoft);
  dos::printf("\nOther NET's you ECHO: %s", info.NetsEcho);
  dos::printf("\n            HUB type: %s", info.HUB);
  dos::printf("\n\nIs everything correct (Y/N)? ");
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
