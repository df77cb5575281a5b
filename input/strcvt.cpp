#include <cstring>

#include "input/input.h"

namespace {

bool is_blank(char c) { return c == ' '; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool not_blank(char c) { return !is_blank(c); }
bool letter_or_blank(char c) { return is_letter(c) || is_blank(c); }
bool digit_or_blank(char c) { return is_digit(c) || is_blank(c); }

// Keeps the characters that pass the test; the rest close up.
void keep_only(char* s, bool (*keep)(char)) {
  char* out = s;
  for (; *s != '\0'; ++s) {
    if (keep(*s)) *out++ = *s;
  }
  *out = '\0';
}

void trim_leading(char* s) {
  std::size_t skip = 0;
  while (is_blank(s[skip])) ++skip;
  if (skip != 0) std::memmove(s, s + skip, std::strlen(s + skip) + 1);
}

void trim_trailing(char* s) {
  std::size_t len = std::strlen(s);
  while (len > 0 && is_blank(s[len - 1])) --len;
  s[len] = '\0';
}

void squeeze_blanks(char* s) {
  char* out = s;
  for (const char* in = s; *in != '\0'; ++in) {
    if (is_blank(*in) && out != s && is_blank(out[-1])) continue;
    *out++ = *in;
  }
  *out = '\0';
}

void to_upper(char* s) {
  for (; *s != '\0'; ++s) {
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
  }
}

void to_lower(char* s) {
  for (; *s != '\0'; ++s) {
    if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
  }
}

}  // namespace

// Copies src to dest (they may be the same buffer) and applies the operations
// that opts selects, weight 1 first: 1 drop blanks, 2 keep letters and blanks,
// 4 keep digits and blanks, 8 trim the start, 16 trim the end, 32 squeeze runs
// of blanks, 64 upper case, 128 lower case. The mask is read from the largest
// weight down, so 255 and above select everything and a negative mask nothing.
void strcvt(char* dest, const char* src, int opts) {
  bool selected[8] = {};
  int rest = opts;
  for (int bit = 7; bit >= 0; --bit) {
    int weight = 1 << bit;
    if (rest >= weight) {
      selected[bit] = true;
      rest -= weight;
    }
  }

  if (dest != src) std::strcpy(dest, src);

  if (selected[0]) keep_only(dest, not_blank);
  if (selected[1]) keep_only(dest, letter_or_blank);
  if (selected[2]) keep_only(dest, digit_or_blank);
  if (selected[3]) trim_leading(dest);
  if (selected[4]) trim_trailing(dest);
  if (selected[5]) squeeze_blanks(dest);
  if (selected[6]) to_upper(dest);
  if (selected[7]) to_lower(dest);
}
