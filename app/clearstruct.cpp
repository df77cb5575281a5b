#include <cstring>

#include "app/app.h"

// Empties every field by its first byte only: the bytes behind it keep what
// earlier answers left there, which is what the answer file then holds.
void clearstruct() {
  std::strcpy(info.BBSName, "");
  std::strcpy(info.Sysop, "");
  std::strcpy(info.CoSysop, "");
  std::strcpy(info.Address, "");
  std::strcpy(info.City, "");
  std::strcpy(info.State, "");
  std::strcpy(info.Zip, "");
  std::strcpy(info.PhoneNum, "");
  std::strcpy(info.FaxNum, "");
  std::strcpy(info.BBSNum, "");
  std::strcpy(info.ModemSpeed, "");
  std::strcpy(info.Hours, "");
  std::strcpy(info.BBSSoft, "");
  std::strcpy(info.MailSoft, "");
  std::strcpy(info.NetsEcho, "");
  std::strcpy(info.HUB, "");
  std::strcpy(info.HUBrec, "");
}
