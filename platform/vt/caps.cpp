#include "platform/vt/caps.h"

#include <cstddef>

namespace pc {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A delay at s (just past "$<"): its length up to and with the ">", its
// tenths of a millisecond, whether it is per line and mandatory; 0 where
// the text is no delay.
struct Delay {
  std::size_t length = 0;
  long tenths = 0;
  bool per_line = false, mandatory = false;
};

Delay delay_at(std::string_view s) {
  Delay d;
  std::size_t i = 0;
  if (i >= s.size() || !is_digit(s[i])) return {};
  for (; i < s.size() && is_digit(s[i]); ++i) d.tenths = d.tenths * 10 + (s[i] - '0') * 10;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (i < s.size() && is_digit(s[i])) d.tenths += s[i++] - '0';
    while (i < s.size() && is_digit(s[i])) ++i;  // finer than a tenth: not counted
  }
  for (; i < s.size() && (s[i] == '*' || s[i] == '/'); ++i) (s[i] == '*' ? d.per_line : d.mandatory) = true;
  if (i >= s.size() || s[i] != '>') return {};
  d.length = i + 1;
  return d;
}

}  // namespace

std::string padded(std::string_view s, const LinePadding& line, int affected) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      Delay d = delay_at(s.substr(i + 2));
      if (d.length > 0) {
        if (d.mandatory || line.advisory) {
          long tenths = d.tenths * (d.per_line ? affected : 1);
          long count = tenths * line.chars_per_second / 10000;
          out.append(static_cast<std::size_t>(count > 0 ? count : 0), line.pad);
        }
        i += 1 + d.length;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string reset_bytes(const Caps& caps) {
  return caps.keypad_off + caps.normal + caps.frame.show_cursor + caps.leave_screen;
}

}  // namespace pc
