#include <cstdio>

#include "appread/appread.h"

namespace {

// A JSON string of UTF-8 text: the double quote, the backslash and the
// control characters escaped, DEL and the C1 controls U+0080 to U+009F too,
// so that none reaches a terminal raw.
void jsonstring(std::string& out, const std::string& utf8) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    auto b = static_cast<unsigned char>(c);
    auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
      char hex[7];
      std::snprintf(hex, sizeof hex, "\\u%04X", next);
      out += hex;
      ++i;
      continue;
    }
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char hex[7];
          std::snprintf(hex, sizeof hex, "\\u%04X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

// One object of the array: "File", then each field by its name, in record
// order; a comma after the object before it.
void formatjson(const application& app, bool first, std::string& out) {
  out += first ? "\n  {\n    \"File\": " : ",\n  {\n    \"File\": ";
  jsonstring(out, validutf8(app.name));
  for (std::size_t i = 0; i < kFields; ++i) {
    out += ",\n    \"";
    out += infofields[i].name;
    out += "\": ";
    jsonstring(out, toutf8(app.answers[i]));
  }
  out += "\n  }";
}
