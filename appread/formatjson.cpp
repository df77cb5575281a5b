#include <cstdio>

#include "appread/appread.h"

namespace {

// A JSON string: the double quote, the backslash and the control characters escaped.
std::string jsonstring(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (b < 0x20) {
          char hex[7];
          std::snprintf(hex, sizeof hex, "\\u%04X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

}  // namespace

// An array of one object a file: "File", then each field by its name, in record order.
std::string formatjson(const std::vector<application>& apps) {
  std::string out = "[";
  for (const application& app : apps) {
    out += out.size() == 1 ? "\n" : ",\n";
    out += "  {\n    \"File\": " + jsonstring(app.name);
    for (std::size_t i = 0; i < kFields; ++i)
      out += ",\n    \"" + std::string(infofields[i].name) + "\": " + jsonstring(toutf8(app.answers[i]));
    out += "\n  }";
  }
  return out + "\n]\n";
}
