/*
 * Walks text one UTF-8 character at a time, with cp437_from_utf8() as the decoder, and either
 * copies the character or writes an escape in its place.
 */
#include "cmdline/shown.h"

#include <cstdio>

#include "platform/cp437.h"

namespace cmdline {

namespace {

bool reorders(char32_t u) {
  return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

void escaped(const char* format, unsigned value, std::string& out) {
  // The longest result, \xC2\x9F, takes 8 characters and a terminating zero, so 12 are enough.
  char hex[12];
  std::snprintf(hex, sizeof hex, format, value);
  out += hex;
}

// A whole character, whether code page 437 has it or not.
bool whole(const pc::TypedChar& c) { return c.kind == pc::TypedChar::Byte || c.kind == pc::TypedChar::NotInCp437; }

}  // namespace

std::size_t utf8_length(std::string_view text) {
  if (text.empty()) return 0;
  pc::TypedChar c = pc::cp437_from_utf8(text);
  return whole(c) ? c.used : 0;
}

std::string shown(std::string_view text, bool keep_linefeeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    pc::TypedChar c = pc::cp437_from_utf8(text.substr(i));
    // Only one byte is escaped and passed over, so a whole character right behind a stray byte is
    // still found.
    if (!whole(c)) {
      escaped("\\x%02X", b, out);
      ++i;
      continue;
    }
    std::size_t n = c.used;
    char32_t u = c.cp;
    if (u == '\n') {
      out += keep_linefeeds ? "\n" : "\\n";
    } else if (u == '\r') {
      out += "\\r";
    } else if (u == '\t') {
      out += "\\t";
    } else if (u == '\\') {
      // Doubled so that a typed backslash and n differ from the escape for a line feed.
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7F) {
      escaped("\\x%02X", b, out);
    } else if (u >= 0x80 && u <= 0x9F) {
      // U+0085 is the bytes C2 85, so only the second is needed to complete \xC2\x85.
      escaped("\\xC2\\x%02X", static_cast<unsigned char>(text[i + 1]), out);
    } else if (reorders(u)) {
      escaped("\\u%04X", static_cast<unsigned>(u), out);
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace cmdline
