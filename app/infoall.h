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
  const char* label;    // how the review screen and appread label the answer
  std::size_t offset;
  std::size_t width;
  bool delimited;       // receives the "," delimiter before the file is written
  bool reviewed;        // shown on the review screen, which leaves out the HUB name
};

#define INFO_FIELD(member, label, delimited, reviewed) \
  infofield { #member, label, offsetof(infoall, member), sizeof(infoall::member), delimited, reviewed }

inline constexpr infofield infofields[] = {
    INFO_FIELD(BBSName, "BBS Name", true, true),
    INFO_FIELD(Sysop, "Sysop Name", true, true),
    INFO_FIELD(CoSysop, "Co-Sysop Name", true, true),
    INFO_FIELD(Address, "BBS Address", true, true),
    INFO_FIELD(City, "City", true, true),
    INFO_FIELD(State, "State", true, true),
    INFO_FIELD(Zip, "Zipcode", true, true),
    INFO_FIELD(PhoneNum, "Voice Phone Number", true, true),
    INFO_FIELD(FaxNum, "Fax Number", true, true),
    INFO_FIELD(BBSNum, "Primary BBS Number", true, true),
    INFO_FIELD(ModemSpeed, "Modem Speed", true, true),
    INFO_FIELD(Hours, "BBS Hours", true, true),
    INFO_FIELD(BBSSoft, "BBS Software", true, true),
    INFO_FIELD(MailSoft, "Mail Tosser", true, true),
    INFO_FIELD(NetsEcho, "Other NET's you ECHO", true, true),
    INFO_FIELD(HUBrec, "Receives mail from", true, false),
    INFO_FIELD(HUB, "HUB type", false, true),
};

#undef INFO_FIELD

// The review screen right-aligns every label in the width of the longest, "Other NET's you ECHO".
inline constexpr int kLabelWidth = 20;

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
