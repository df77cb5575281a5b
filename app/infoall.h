// The application record: seventeen fixed-width, zero-terminated text fields,
// 393 bytes with no gaps. Its bytes are the answer file's layout.
#pragma once

#include <cstddef>

struct infoall {
  char BBSName[32];
  char Sysop[32];
  char CoSysop[32];
  char Address[32];
  char City[27];
  char State[4];
  char Zip[12];
  char PhoneNum[16];
  char FaxNum[16];
  char BBSNum[16];
  char ModemSpeed[17];
  char Hours[12];
  char BBSSoft[21];
  char MailSoft[21];
  char NetsEcho[57];
  char HUBrec[32];
  char HUB[14];
};

// One field's place in the record, for code that walks the record as data.
struct infofield {
  const char* name;     // the member's name
  const char* label;    // what the entry screens ask
  std::size_t offset;
  std::size_t width;
  bool delimited;       // receives the "," delimiter before the file is written
};

#define INFO_FIELD(member, label, delimited) \
  infofield { #member, label, offsetof(infoall, member), sizeof(infoall::member), delimited }

inline constexpr infofield infofields[] = {
    INFO_FIELD(BBSName, "BBS Name", true),
    INFO_FIELD(Sysop, "Sysop Name", true),
    INFO_FIELD(CoSysop, "Co-Sysop Name", true),
    INFO_FIELD(Address, "BBS Address", true),
    INFO_FIELD(City, "City", true),
    INFO_FIELD(State, "State", true),
    INFO_FIELD(Zip, "Zipcode", true),
    INFO_FIELD(PhoneNum, "Voice Phone Number", true),
    INFO_FIELD(FaxNum, "Fax Number", true),
    INFO_FIELD(BBSNum, "Primary BBS Number", true),
    INFO_FIELD(ModemSpeed, "Modem Speed", true),
    INFO_FIELD(Hours, "BBS Hours", true),
    INFO_FIELD(BBSSoft, "BBS Software", true),
    INFO_FIELD(MailSoft, "Mail Tosser", true),
    INFO_FIELD(NetsEcho, "Other NET's you ECHO", true),
    INFO_FIELD(HUBrec, "What HUB will you receive mail from", true),
    INFO_FIELD(HUB, "Please choose one", false),
};

#undef INFO_FIELD

static_assert(sizeof(infoall) == 393);
static_assert(offsetof(infoall, BBSName) == 0);
static_assert(offsetof(infoall, Sysop) == 32);
static_assert(offsetof(infoall, CoSysop) == 64);
static_assert(offsetof(infoall, Address) == 96);
static_assert(offsetof(infoall, City) == 128);
static_assert(offsetof(infoall, State) == 155);
static_assert(offsetof(infoall, Zip) == 159);
static_assert(offsetof(infoall, PhoneNum) == 171);
static_assert(offsetof(infoall, FaxNum) == 187);
static_assert(offsetof(infoall, BBSNum) == 203);
static_assert(offsetof(infoall, ModemSpeed) == 219);
static_assert(offsetof(infoall, Hours) == 236);
static_assert(offsetof(infoall, BBSSoft) == 248);
static_assert(offsetof(infoall, MailSoft) == 269);
static_assert(offsetof(infoall, NetsEcho) == 290);
static_assert(offsetof(infoall, HUBrec) == 347);
static_assert(offsetof(infoall, HUB) == 379);
static_assert(sizeof(infofields) / sizeof(infofields[0]) == 17);
