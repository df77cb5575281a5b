// The plain face of the application: the welcome text, the questions of the
// entry screens in their order, one line each, the closing text, the review,
// and on Y the answer file, all as lines of text. The answers go into `info`
// as the screens' fields put them there, so that the same answers give the
// same APP.TXT.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "app/app.h"
#include "app/plain.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/textfile.h"

namespace {

// The run ends here with this exit status; the message has been given.
struct PlainStop {
  int status;
};

constexpr int kNotWritten = 1;

struct Session {
  PlainLines& lines;
  const pc::Charset& charset;
  bool interactive;
  int line_number = 0;
};

void error(const std::string& text) { dos::put_stderr(text.c_str()); }

void say(Session& s, std::string_view text) {
  if (s.lines.write(text)) return;
  error("appgen: write error: " + s.lines.write_error() + "\n");
  throw PlainStop{kNotWritten};
}

// A line in one write, so that no reader sees it without its end.
void sayline(Session& s, std::string_view text) { say(s, std::string(text) + "\n"); }

// A text of the screens as a line to be heard: without the blanks that
// indent it there, and without the stars and the arrow that decorate it,
// which a screen reader would speak as words.
std::string spoken(std::string_view text) {
  std::string out(text.substr(std::min(text.find_first_not_of(" *"), text.size())));
  while (!out.empty() && (out.back() == '*' || out.back() == ' ')) out.pop_back();
  for (std::size_t arrow; (arrow = out.find("  --> ")) != std::string::npos;) out.replace(arrow, 6, ": ");
  return out;
}

void sayscreenline(Session& s, const char* text) { sayline(s, spoken(text)); }

std::string next_line(Session& s) {
  std::optional<std::string> line = s.lines.read_line();
  if (!line) {
    s.lines.write("\n");  // the question's line ends; the message below says why
    std::string why = s.lines.read_error();
    error(why.empty() ? "appgen: end of input before the application was complete; APP.TXT was not written\n"
                      : "appgen: read error: " + why + "; APP.TXT was not written\n");
    throw PlainStop{kNotWritten};
  }
  ++s.line_number;
  // The byte order mark that Windows editors put at the start of a UTF-8 file.
  if (s.line_number == 1 && line->starts_with("\xEF\xBB\xBF")) line->erase(0, 3);
  if (!line->empty() && line->back() == '\r') line->pop_back();  // a file written on DOS or Windows
  return *line;
}

// Judges a line: the accepted text (code page 437), or the reason it is refused.
using Judge = std::function<std::string(const std::string& line, std::string& accepted)>;

// Asks until an answer is taken. From a file or a pipe the answer is shown
// after the question, as a terminal's echo would show it, and a refused one
// ends the run: a script cannot answer again.
std::string ask(Session& s, const std::string& question, const Judge& judge) {
  for (;;) {
    say(s, question);
    std::string line = next_line(s);
    std::string accepted;
    std::string refusal = judge(line, accepted);
    if (refusal.empty()) {
      if (!s.interactive) sayline(s, plain_text(accepted, s.charset));
      return accepted;
    }
    if (!s.interactive) {
      s.lines.write("\n");
      error("appgen: line " + std::to_string(s.line_number) + ": " + refusal + "; APP.TXT was not written\n");
      throw PlainStop{kNotWritten};
    }
    refusal[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal[0])));
    sayline(s, refusal + ".");
  }
}

// A text field of the entry screens: at most maxlen characters into field,
// the characters and a terminator written as the field's entry writes them,
// so that the bytes behind stay as an earlier pass left them.
void askfield(Session& s, const char* label, std::size_t maxlen, char* field, const char* hint = nullptr) {
  std::string question = std::string(label) + (hint != nullptr ? std::string(" ") + hint : "") + " (at most " +
                         std::to_string(maxlen) + "): ";
  std::string text = ask(s, question, [&](const std::string& line, std::string& accepted) {
    PlainAnswer a = plain_answer(line, s.charset, label, maxlen);
    accepted = a.text;
    return a.refusal;
  });
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}

// One of the listed answers, which are ASCII: the index of the one given.
enum case_rule { exact, ignoring_case };

bool same(std::string_view line, std::string_view choice, case_rule rule) {
  if (line.size() != choice.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (rule == ignoring_case && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // ASCII, whatever the locale
    if (c != choice[i]) return false;
  }
  return true;
}

std::size_t askchoice(Session& s, const std::string& question, std::initializer_list<const char*> choices,
                      const char* refusal, case_rule rule = exact) {
  std::size_t chosen = 0;
  ask(s, question, [&](const std::string& line, std::string& accepted) -> std::string {
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (same(line, choices.begin()[i], rule)) {
        chosen = i;
        accepted = line;
        return "";
      }
    }
    return refusal;
  });
  return chosen;
}

void welcome(Session& s) {
  sayline(s, std::string(Heading1) + " " + Heading2 + " " + Heading3);
  sayline(s, "");
  for (const char* text : {welcome1, welcome2, welcome3, welcome4}) sayscreenline(s, text);
  sayline(s, "");
  for (const char* text : {welcome5, welcome6, welcome7}) sayscreenline(s, text);
  sayline(s, "");
  for (const char* text : {welcome8, welcome9}) sayscreenline(s, text);
}

// The fifteen board particulars, in the screens' order, which is the record's.
void particulars(Session& s) {
  auto* record = reinterpret_cast<char*>(&info);
  for (const infofield& f : infofields) {
    // The HUB name and the HUB type are the HUB type question's.
    const char* hint = f.offset == offsetof(infoall, ModemSpeed) ? modemhint : nullptr;
    if (f.delimited && f.reviewed) askfield(s, f.label, f.width - 2, record + f.offset, hint);
  }
}

void hubtype_question(Session& s) {
  sayline(s, "");
  for (const hubtype& h : hubtypes) sayscreenline(s, h.menu);
  std::size_t type = askchoice(s, "Please choose one (1, 2 or 3): ", {"1", "2", "3"}, "the HUB type is 1, 2 or 3");
  std::strcpy(info.HUB, hubtypes[type].text);
  if (hubtypes[type].asks_hubrec) askfield(s, hubquestion, sizeof info.HUBrec - 2, info.HUBrec);
}

// The closing text and the review: every answer on a line with its label,
// then Y or N. N sets loop back to 0.
void review(Session& s) {
  sayline(s, "");
  for (const char* text : {goodbye1, goodbye2, goodbye3, goodbye4, goodbye5}) sayscreenline(s, text);
  sayline(s, "");
  const auto* record = reinterpret_cast<const char*>(&info);
  for (const infofield& f : infofields)
    if (f.reviewed) sayline(s, std::string(f.label) + ": " + plain_text(record + f.offset, s.charset));
  const hubtype* chosen = nullptr;
  for (const hubtype& h : hubtypes)
    if (std::strcmp(info.HUB, h.text) == 0) chosen = &h;
  if (chosen != nullptr && chosen->asks_hubrec)
    sayline(s, std::string(hubquestion) + ": " + plain_text(info.HUBrec, s.charset));
  // Y or N in either case, as the screen takes them, or the words they stand for.
  if (askchoice(s, correctquestion, {"y", "yes", "n", "no"}, "answer Y or N", ignoring_case) >= 2) loop = 0;
}

// The screens' answer file steps, with their messages and statuses.
int write_application(Session& s) {
  dos::Stream* fileopen = openanswers();
  if (fileopen == nullptr) return appstatus;
  // The file is open: it is written and put in place whatever becomes of
  // standard output or the run meanwhile; a signal then ends it afterwards.
  bool said = false;
  std::exception_ptr ending;
  try {
    said = s.lines.write("Creating APP.TXT....\nUpdating APP.TXT....\n");
  } catch (const pc::HostGone&) {
    ending = std::current_exception();
  }
  // Standard output broke: the run fails, and APP.TXT stays as it was
  // where it can; written in place, its old text is gone already, so the
  // answers go in and the message says so.
  if (!ending && !said && dos::fdiscard(fileopen)) {
    error("appgen: write error: " + s.lines.write_error() + "; APP.TXT was not written\n");
    return kNotWritten;
  }
  bool written = writeanswers(fileopen);
  if (ending) std::rethrow_exception(ending);
  if (!said) {
    error("appgen: write error: " + s.lines.write_error() +
          (written ? "; APP.TXT was written all the same\n" : "\n"));
    return kNotWritten;
  }
  return appstatus;
}

}  // namespace

int plainmain(PlainLines& lines) {
  Session s{lines, lines.charset(), lines.interactive()};
  try {
    welcome(s);
    loop = 0;
    while (loop == 0) {
      clearstruct();
      sayline(s, "");
      sayscreenline(s, commawarning);
      sayline(s, "");
      particulars(s);
      hubtype_question(s);
      loop = 1;
      review(s);
    }
    return write_application(s);
  } catch (const PlainStop& stop) {
    return stop.status;
  }
}
