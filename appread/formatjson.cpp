#include "appread/appread.h"

namespace {

// \u00HH, for a control character.
void unicode_escape(std::string& out, unsigned char b) {
  out += "\\u00";
  hex_digits(out, b);
}

// Printable ASCII that JSON takes as it is: no double quote, no backslash.
bool json_plain(std::string_view bytes) {
  for (char c : bytes)
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
  return true;
}

// A JSON string of UTF-8 text: the double quote, the backslash and the
// control characters escaped, DEL and the C1 controls U+0080 to U+009F too,
// so that none reaches a terminal raw.
void jsonstring(std::string& out, std::string_view utf8) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    auto b = static_cast<unsigned char>(c);
    auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
      unicode_escape(out, next);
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
          unicode_escape(out, b);
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Text that needs no escape, in double quotes.
void quoted(std::string& out, std::string_view plain) {
  out += '"';
  out += plain;
  out += '"';
}

}  // namespace

// One object of the array: "File", then each field by its name, in record
// order; a comma after the object before it.
void formatjson(const application& app, bool first, std::string& out) {
  out += first ? "\n  {\n    \"File\": " : ",\n  {\n    \"File\": ";
  if (json_plain(app.name)) {
    quoted(out, app.name);
  } else {
    jsonstring(out, validutf8(app.name));
  }
  for (std::size_t i = 0; i < kFields; ++i) {
    out += ",\n    \"";
    out += infofields[i].name;
    out += "\": ";
    const std::string& answer = app.answers[i];
    if (json_plain(answer)) {
      quoted(out, answer);
    } else {
      jsonstring(out, toutf8(answer));
    }
  }
  out += "\n  }";
}
