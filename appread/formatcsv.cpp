#include "appread/appread.h"

namespace {

// What a spreadsheet takes for the start of a formula.
bool formula(std::string_view value) {
  return !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}

// A comma, a double quote or a line break, in one pass (find_first_of looks
// the set up for every byte).
bool needs_quotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// One value of a row: its control bytes escaped as the text format shows
// them but for the line feed; a formula's start behind a single quote unless
// raw; then, as RFC 4180 has it, in double quotes if it holds a comma, a
// double quote or a line break, each of its double quotes doubled.
void cell(std::string& out, std::string_view value, std::string_view utf8, bool raw) {
  bool behind_quote = formula(value) && !raw;
  if (!needs_quotes(utf8)) {
    if (behind_quote) out += '\'';
    out += utf8;
    return;
  }
  out += '"';
  if (behind_quote) out += '\'';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

// One row a file, in the columns of the header; rows end in CR LF.
void formatcsv(const application& app, bool raw, std::string& out) {
  if (printable_ascii(app.name)) {
    cell(out, app.name, app.name, raw);
  } else {
    cell(out, app.name, escapename(app.name, linefeeds::kept), raw);
  }
  for (const std::string& answer : app.answers) {
    out += ',';
    if (printable_ascii(answer)) {
      cell(out, answer, answer, raw);
    } else {
      cell(out, answer, toutf8(escape(answer, linefeeds::kept)), raw);
    }
  }
  out += "\r\n";
}
