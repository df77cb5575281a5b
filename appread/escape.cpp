#include <cstdio>

#include "appread/appread.h"

namespace {

bool plain(unsigned char b) { return b >= 0x20 && b != 0x7F && b != '\\'; }

}  // namespace

// Nothing read from a file reaches the terminal as a control code: a control
// byte becomes an escape, and the backslash too, so that every escape is unambiguous.
std::string escape(std::string_view bytes, linefeeds lf) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t run = i;  // the bytes that stay as they are go over in one piece
    while (run < bytes.size() && plain(static_cast<unsigned char>(bytes[run]))) ++run;
    out.append(bytes.substr(i, run - i));
    if (run == bytes.size()) break;
    auto b = static_cast<unsigned char>(bytes[run]);
    i = run + 1;
    switch (b) {
      case '\n':
        out += lf == linefeeds::kept ? "\n" : "\\n";
        break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
      }
    }
  }
  return out;
}
