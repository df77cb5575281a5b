#include "appread/appread.h"

namespace {

// RFC 4180: a value holding a comma, a double quote or a line break goes in
// double quotes, each of its double quotes doubled.
std::string csvvalue(const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

// A header row of the field names after "File", then one row a file; rows end in CR LF.
std::string formatcsv(const std::vector<application>& apps) {
  std::string out = "File";
  for (const infofield& f : infofields) {
    out += ',';
    out += f.name;
  }
  out += "\r\n";
  for (const application& app : apps) {
    out += csvvalue(app.name);
    for (const std::string& answer : app.answers) {
      out += ',';
      out += csvvalue(toutf8(answer));
    }
    out += "\r\n";
  }
  return out;
}
