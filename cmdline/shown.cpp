#include "cmdline/shown.h"

#include <cstdio>

namespace cmdline {

namespace {

char32_t decode(std::string_view c) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
  switch (c.size()) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  }
}

bool reorders(char32_t u) {
  return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

void escaped(const char* format, unsigned value, std::string& out) {
  char hex[12];
  std::snprintf(hex, sizeof hex, format, value);
  out += hex;
}

}  // namespace

std::size_t utf8_length(std::string_view text) {
  if (text.empty()) return 0;
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t n = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (n == 0 || text.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  char32_t u = decode(text.substr(0, n));
  // Overlong forms, the surrogates and what lies beyond U+10FFFF are no characters.
  if ((n == 3 && u < 0x800) || (n == 4 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return n;
}

std::string shown(std::string_view text, bool keep_linefeeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = utf8_length(text.substr(i));
    if (n == 0) {
      escaped("\\x%02X", b, out);
      ++i;
      continue;
    }
    char32_t u = decode(text.substr(i, n));
    if (u == '\n') {
      out += keep_linefeeds ? "\n" : "\\n";
    } else if (u == '\r') {
      out += "\\r";
    } else if (u == '\t') {
      out += "\\t";
    } else if (u == '\\') {
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7F) {
      escaped("\\x%02X", b, out);
    } else if (u >= 0x80 && u <= 0x9F) {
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
