#include "appread/appread.h"

// What comes before the applications: CSV's header row of "File" and the
// field names, JSON's opening bracket.
void listing::start(std::string& out) const {
  if (form_ == format::json) out += '[';
  if (form_ != format::csv) return;
  out += "File";
  for (const infofield& f : infofields) {
    out += ',';
    out += f.name;
  }
  out += "\r\n";
}

void listing::add(const application& app, std::string& out) {
  switch (form_) {
    case format::text: formattext(app, first_, out); break;
    case format::csv: formatcsv(app, csvraw_, out); break;
    case format::json: formatjson(app, first_, out); break;
  }
  first_ = false;
}

void listing::finish(std::string& out) const {
  if (form_ == format::json) out += "\n]\n";
}
