// Judging one line as an answer, and showing an answer as a line: the
// plain face's side of code page 437.
#include <cstdio>
#include <string>

#include "app/plain.h"
#include "cmdline/shown.h"
#include "platform/cp437.h"

namespace {

std::string hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

// Any character, for naming one that code page 437 lacks.
void put_utf8(char32_t u, std::string& out) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | u >> 6);
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | u >> 18);
    out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// A control character in a line is never a character the sysop meant: Tab,
// or the Escape that a terminal sends ahead of a cursor key.
std::string control_refusal(unsigned char b) {
  const char* name = b == 9 ? "Tab, " : b == 27 ? "Escape, as a cursor key sends, " : "";
  return "the control character " + std::string(name) + "U+" + hex(b, 4) + " cannot be part of an answer";
}

std::string not_cp437_refusal(char32_t cp, bool utf8) {
  // The character itself where the lines can show it; a C1 control shows nothing.
  std::string shown;
  if (utf8 && cp >= 0xA0) {
    std::string character;
    put_utf8(cp, character);
    shown = " (" + cmdline::shown(character) + ")";  // a bidirectional control as its escape
  }
  return "the character U+" + hex(static_cast<unsigned>(cp), 4) + shown +
         " is not in code page 437, the PC's character set";
}

std::string broken_refusal(std::string_view line, std::size_t at, bool utf8) {
  return std::string("the line is not ") + (utf8 ? "UTF-8" : "in the locale's character set") + " at byte " +
         std::to_string(at + 1) + " (0x" +
         hex(static_cast<unsigned char>(line[at]), 2) + ")";
}

std::string too_long_refusal(const char* label, std::size_t maxlen) {
  return std::string(label) + " takes at most " + std::to_string(maxlen) + " characters";
}

}  // namespace

PlainAnswer plain_answer(std::string_view line, const pc::Charset& charset, const char* label, std::size_t maxlen) {
  PlainAnswer a;
  if (line.size() > kMaxLine) {
    a.refusal = too_long_refusal(label, maxlen);
    return a;
  }
  for (std::size_t i = 0; i < line.size();) {
    auto b = static_cast<unsigned char>(line[i]);
    if (b < 32 || b == 127) {
      a.refusal = control_refusal(b);
      return a;
    }
    pc::TypedChar c = charset.typed(line.substr(i));  // as the terminal host takes it
    if (c.kind == pc::TypedChar::NotInCp437) {
      a.refusal = not_cp437_refusal(c.cp, charset.utf8());
      return a;
    }
    if (c.kind != pc::TypedChar::Byte) {
      a.refusal = broken_refusal(line, i, charset.utf8());
      return a;
    }
    a.text += static_cast<char>(c.byte);
    i += c.used;
  }
  if (a.text.size() > maxlen) {
    a.refusal = too_long_refusal(label, maxlen) + ", and this answer has " + std::to_string(a.text.size());
    a.text.clear();
  }
  return a;
}

std::string plain_text(std::string_view cp437, const pc::Charset& charset) {
  std::string out;
  for (char ch : cp437) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 32 && b < 127) {
      out += ch;
      continue;
    }
    char glyph[pc::kGlyphUtf8Bytes];
    std::size_t n = charset.glyph(b, glyph);
    out.append(glyph, n);
    if (n == 0) out += '?';
  }
  return out;
}
