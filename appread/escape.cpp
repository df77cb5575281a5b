#include <cstdio>

#include "appread/appread.h"

// Nothing read from a file reaches the terminal as a control code: a control
// byte becomes an escape, and the backslash too, so that every escape is unambiguous.
std::string escape(std::string_view bytes, linefeeds lf) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '\n':
        out += lf == linefeeds::kept ? "\n" : "\\n";
        break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}
