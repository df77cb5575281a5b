#include "appread/appread.h"

namespace {

bool plain(unsigned char b) { return b >= 0x20 && b != 0x7F && b != '\\'; }

}  // namespace

void hex_digits(std::string& out, unsigned char b) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

bool printable_ascii(std::string_view bytes) {
  for (char c : bytes)
    if (c < 0x20 || c >= 0x7F || c == '\\') return false;
  return true;
}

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
      default:
        out += "\\x";
        hex_digits(out, b);
    }
  }
  return out;
}
