/*
 * Builds BIOS keyboard words by finding a character in rows of US keyboard keys. A scan code is
 * the row's first one plus the character's place in the row, so a row's plain and shifted strings
 * must stay aligned. Both public functions share this lookup and treat the exceptions first.
 */
#include "platform/bios_keys.h"

#include <cstring>

namespace bios {

namespace {

// Scan codes of the US keyboard's character keys, unshifted and shifted.
struct KeyRow {
  const char* plain;
  const char* shifted;
  std::uint8_t first_scan;
};

constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

int scan_of_printable(char ch) {
  if (ch == ' ') return 0x39;
  for (const KeyRow& row : kRows) {
    // strchr also matches the terminating zero, so a ch of 0 has to be ruled out.
    if (const char* p = std::strchr(row.plain, ch); p != nullptr && ch != 0)
      return row.first_scan + static_cast<int>(p - row.plain);
    if (const char* p = std::strchr(row.shifted, ch); p != nullptr && ch != 0)
      return row.first_scan + static_cast<int>(p - row.shifted);
  }
  return 0;
}

}  // namespace

std::uint16_t for_char(std::uint8_t ch) {
  // The letter rule below would give codes 8, 9, 10 and 13 the keys H, I, J and M.
  switch (ch) {
    case 0x00: return 0x0300;  // Ctrl-@ (Ctrl-2)
    case 0x08: return kBackspace;
    case 0x09: return kTab;
    case 0x0A: return kLineFeed;
    case 0x0D: return kEnter;
    case 0x1B: return kEsc;
    case 0x1C: return 0x2B1C;  // Ctrl-backslash
    case 0x1D: return 0x1B1D;  // Ctrl-]
    case 0x1E: return 0x071E;  // Ctrl-^
    case 0x1F: return 0x0C1F;  // Ctrl-_
    case 0x7F: return 0x0E7F;  // Ctrl-Backspace
    default: break;
  }
  int scan = 0;
  if (ch >= 1 && ch <= 26) {
    // Code 3 becomes 'c', three places after 0x2B, which gives the word 0x2E03.
    scan = scan_of_printable(static_cast<char>('a' + ch - 1));
  } else if (ch >= 0x20 && ch < 0x7F) {
    scan = scan_of_printable(static_cast<char>(ch));
  }
  return static_cast<std::uint16_t>(scan << 8 | ch);
}

std::uint16_t alt(char ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>((0x78 + ch - '1') << 8);
  if (ch == '0') return 0x8100;
  if (ch == '-') return 0x8200;
  if (ch == '=') return 0x8300;
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint16_t>(scan_of_printable(ch) << 8);
  return 0;
}

}  // namespace bios
