#include "platform/vt/keyparse.h"

#include <algorithm>

#include "platform/cp437.h"

namespace pc {

namespace {

constexpr char kEscByte = 0x1B;

// A sequence or a terminal's string longer than this without its end is
// dropped up to here, so that no flood is held. Any shorter one is dropped
// whole, however many parameters it has (xterm's reply to DA1 takes 35
// bytes, a colour SGR over a hundred).
constexpr std::size_t kMaxHeld = kMaxPendingBytes;

// What one step of decoding found at the front of the bytes.
struct Decoded {
  enum Kind { NeedMore, NotASequence, Nothing, Named, Char, Word } kind = Nothing;
  std::size_t used = 0;
  Key key = Key::None;
  int mods = 0;
  std::uint8_t ch = 0;     // Char: an ASCII character, turned into a word with mods
  std::uint16_t word = 0;  // Word: a finished BIOS word
};

Decoded need_more() { return {Decoded::NeedMore}; }
Decoded not_a_sequence() { return {Decoded::NotASequence}; }
Decoded nothing(std::size_t used) { return {Decoded::Nothing, used}; }
Decoded named(std::size_t used, Key key, int mods) { return {Decoded::Named, used, key, mods}; }
Decoded character(std::size_t used, std::uint8_t ch, int mods) {
  return {Decoded::Char, used, Key::None, mods, ch};
}
Decoded word(std::size_t used, std::uint16_t w) { return {Decoded::Word, used, Key::None, 0, 0, w}; }

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
int mods_of(int m) { return m >= 2 ? (m - 1) & 15 : 0; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Numbers of a parameter string "1;5" (sub-parameters after ':' ignored).
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out{0};
  bool skipping = false;
  for (char c : params) {
    if (c == ';') {
      out.push_back(0);
      skipping = false;
    } else if (c == ':') {
      skipping = true;
    } else if (is_digit(c) && !skipping) {
      out.back() = std::min(out.back() * 10 + (c - '0'), 9999);
    }
  }
  return out;
}

// The keys of "CSI n ~" (and rxvt's "CSI n ^", "$", "@").
Key tilde_key(int n, bool modified, int& mods) {
  switch (n) {
    case 1: case 7: return Key::Home;
    case 2: return Key::Ins;
    case 3: return Key::Del;
    case 4: case 8: return Key::End;
    case 5: return Key::PgUp;
    case 6: return Key::PgDn;
    case 11: case 12: case 13: case 14: case 15: return fkey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return fkey(n - 11);
    default: break;
  }
  // 23 and 24 are F11 and F12 in xterm, which names their modifiers; without
  // one they are Shift-F1 and Shift-F2 as rxvt, the Linux console and a VT220
  // send them, and 25 to 34 go on to Shift-F10.
  if ((n == 23 || n == 24) && modified) return fkey(n - 12);
  constexpr int kShiftF[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 10; ++i) {
    if (kShiftF[i] == n) {
      mods |= kShift;
      return fkey(i + 1);
    }
  }
  return Key::None;
}

// The key of a letter that ends a CSI or SS3 sequence: cursor keys, Home,
// End and F1 to F4.
Key letter_key(char c) {
  switch (c) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return Key::None;
  }
}

// rxvt's lower-case arrows: Shift after CSI, Ctrl after SS3.
Key rxvt_arrow(char c) {
  switch (c) {
    case 'a': return Key::Up;
    case 'b': return Key::Down;
    case 'c': return Key::Right;
    case 'd': return Key::Left;
    default: return Key::None;
  }
}

// A character code with modifiers, as "CSI 27;m;c~" and "CSI c;m u" report it.
Decoded coded_char(std::size_t used, int code, int mods) {
  if (code < 0 || code > 127) return nothing(used);
  return character(used, static_cast<std::uint8_t>(code), mods);
}

Decoded csi_key(std::size_t used, std::string_view params, char final) {
  if (!params.empty() && !is_digit(params[0]) && params[0] != ';') return nothing(used);  // private
  std::vector<int> p = numbers(params);
  int mods = p.size() >= 2 ? mods_of(p[1]) : 0;
  switch (final) {
    case '~': case '^': case '$': case '@': {
      if (p[0] == 27 && p.size() >= 3) return coded_char(used, p[2], mods);
      if (final == '^') mods |= kCtrl;
      if (final == '$') mods |= kShift;
      if (final == '@') mods |= kCtrl | kShift;
      Key key = tilde_key(p[0], p.size() >= 2, mods);
      return key == Key::None ? nothing(used) : named(used, key, mods);
    }
    case 'Z': return named(used, Key::Tab, mods | kShift);
    case 'u': return coded_char(used, p[0], mods);
    default: break;
  }
  if (Key key = letter_key(final); key != Key::None) {
    // "CSI 1;5D" names the modifier second; older terminals send "CSI 5D".
    if (p.size() == 1 && p[0] > 1) mods = mods_of(p[0]);
    return named(used, key, mods);
  }
  if (Key key = rxvt_arrow(final); key != Key::None) return named(used, key, kShift);
  return nothing(used);
}

// ESC [ M and three bytes: an X10 mouse report, from a mouse mode that an
// earlier program left on. Its bytes are any, so they are counted, not read.
Decoded x10_mouse(std::string_view s, bool at_end) {
  constexpr std::size_t kReport = 6;
  if (s.size() >= kReport) return nothing(kReport);
  return at_end ? nothing(s.size()) : need_more();
}

// ESC [ ...: parameters, intermediates, a final byte.
Decoded csi(std::string_view s, bool at_end) {
  std::size_t i = 2;
  if (s.size() > 2 && s[2] == 'M') return x10_mouse(s, at_end);
  if (s.size() > 2 && s[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (s.size() < 4) return at_end ? not_a_sequence() : need_more();
    if (s[3] >= 'A' && s[3] <= 'E') return named(4, fkey(s[3] - 'A' + 1), 0);
    return nothing(4);
  }
  while (i < s.size() && i < kMaxHeld && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  if (i >= kMaxHeld) return nothing(i);  // whatever the next byte is
  std::string_view params = s.substr(2, i - 2);
  // rxvt ends its Shift forms with '$', which is otherwise an intermediate.
  if (i < s.size() && s[i] == '$' && !params.empty() && is_digit(params[0]))
    return csi_key(i + 1, params, '$');
  while (i < s.size() && i < kMaxHeld && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= kMaxHeld) return nothing(i);
  if (i == s.size()) return at_end ? not_a_sequence() : need_more();
  char final = s[i];
  if (final < 0x40 || final > 0x7E) return nothing(i);  // broken off: drop what came so far
  if (i > 2 + params.size()) return nothing(i + 1);     // intermediates: not a key
  return csi_key(i + 1, params, final);
}

// ESC O ...: SS3 and a letter, with an optional modifier number before it.
Decoded ss3(std::string_view s, bool at_end) {
  std::size_t i = 2;
  while (i < s.size() && (is_digit(s[i]) || s[i] == ';') && i < kMaxHeld) ++i;
  if (i >= kMaxHeld) return nothing(i);
  if (i == s.size()) return at_end ? not_a_sequence() : need_more();
  char final = s[i];
  std::size_t used = i + 1;
  if (final < 0x40 || final > 0x7E) return nothing(i);
  std::vector<int> p = numbers(s.substr(2, i - 2));
  int mods = mods_of(p.back());
  if (Key key = letter_key(final); key != Key::None) return named(used, key, mods);
  if (Key key = rxvt_arrow(final); key != Key::None) return named(used, key, kCtrl);
  // The keypad in application mode.
  if (final == 'M') return named(used, Key::Enter, mods);
  if (final == 'I') return named(used, Key::Tab, mods);
  if (final == 'X') return character(used, '=', mods);
  if (final >= 'j' && final <= 'y') return character(used, "*+,-./0123456789"[final - 'j'], mods);
  return nothing(used);
}

// ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X (SOS) open a
// string that a terminal sends as a reply or a report, up to BEL or ST
// (ESC \). Another ESC breaks it off, and it is dropped up to there. Without
// its terminator once the Esc delay has passed, it was no string: the Alt
// key and what followed, as typed.
bool opens_string(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

Decoded control_string(std::string_view s, bool at_end) {
  std::size_t end = std::min(s.size(), kMaxHeld);
  for (std::size_t i = 2; i < end; ++i) {
    if (s[i] == '\a') return nothing(i + 1);
    if (s[i] != kEscByte) continue;
    if (i + 1 == s.size()) break;
    return s[i + 1] == '\\' ? nothing(i + 2) : nothing(i);
  }
  if (s.size() >= kMaxHeld) return nothing(kMaxHeld);
  return at_end ? not_a_sequence() : need_more();
}

// The longest terminfo sequence that starts the bytes; NeedMore while the
// bytes could still become a longer one.
Decoded known(std::string_view s, const KeyParserSetup& setup, bool at_end) {
  const KnownSequence* best = nullptr;
  bool partial = false;
  for (const KnownSequence& k : setup.known) {
    if (k.bytes.empty()) continue;
    if (s.substr(0, k.bytes.size()) == k.bytes) {
      if (best == nullptr || k.bytes.size() > best->bytes.size()) best = &k;
    } else if (s.size() < k.bytes.size() && k.bytes.compare(0, s.size(), s) == 0) {
      partial = true;
    }
  }
  if (partial && !at_end) return need_more();
  if (best != nullptr) return named(best->bytes.size(), best->key, best->mods);
  return not_a_sequence();
}

// A single byte that the terminfo entry names as a key of its own.
const KnownSequence* known_byte(char b, const KeyParserSetup& setup) {
  for (const KnownSequence& k : setup.known) {
    if (k.bytes.size() == 1 && k.bytes[0] == b) return &k;
  }
  return nullptr;
}

// A key sequence at the front: terminfo's first, then CSI and SS3.
Decoded sequence(std::string_view s, const KeyParserSetup& setup, bool at_end) {
  Decoded d = known(s, setup, at_end);
  if (d.kind != Decoded::NotASequence) return d;
  if (s.size() < 2) return at_end ? not_a_sequence() : need_more();
  if (s[1] == '[') return csi(s, at_end);
  if (s[1] == 'O') return ss3(s, at_end);
  if (opens_string(s[1])) return control_string(s, at_end);
  return not_a_sequence();
}

// ESC at the front: a key sequence, Alt and a key, or the Esc key itself.
Decoded escape(std::string_view s, const KeyParserSetup& setup, bool at_end) {
  Decoded d = sequence(s, setup, at_end);
  if (d.kind != Decoded::NotASequence) return d;
  if (s.size() == 1) return at_end ? named(1, Key::Esc, 0) : need_more();
  if (s[1] == kEscByte) {
    // ESC before a whole key sequence is Alt and that key (rxvt's Alt-Left).
    Decoded inner = sequence(s.substr(1), setup, at_end);
    if (inner.kind == Decoded::NeedMore) return inner;
    if (inner.kind == Decoded::Named || inner.kind == Decoded::Char) {
      inner.used += 1;
      inner.mods |= kAlt;
      return inner;
    }
    return named(1, Key::Esc, 0);
  }
  if (const KnownSequence* k = known_byte(s[1], setup)) return named(2, k->key, k->mods | kAlt);
  auto next = static_cast<std::uint8_t>(s[1]);
  if (next < 0x80 && bios_char_word(next, kAlt) != 0) return character(2, next, kAlt);
  return named(1, Key::Esc, 0);
}

// A character of the terminal's charset: its code page 437 byte as the PC's
// Alt-keypad entry gives it.
Decoded typed_char(std::string_view s, const Charset& charset, bool at_end) {
  TypedChar c = charset.typed(s);
  switch (c.kind) {
    case TypedChar::Byte: return word(c.used, static_cast<std::uint16_t>(c.byte));
    case TypedChar::Incomplete: return at_end ? nothing(c.used) : need_more();
    default: return nothing(c.used);
  }
}

Decoded decode_one(std::string_view s, const KeyParserSetup& setup, bool at_end) {
  auto b = static_cast<std::uint8_t>(s[0]);
  if (b == kEscByte) return escape(s, setup, at_end);
  if (const KnownSequence* k = known_byte(s[0], setup)) return named(1, k->key, k->mods);
  if (b < 0x80) return character(1, b, 0);
  return typed_char(s, setup.charset, at_end);
}

}  // namespace

std::size_t parse_keys(std::string_view bytes, bool at_end, const KeyParserSetup& setup,
                       std::vector<std::uint16_t>& out) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    Decoded d = decode_one(bytes.substr(pos), setup, at_end);
    if (d.kind == Decoded::NeedMore) break;
    std::uint16_t w = 0;
    if (d.kind == Decoded::Named) w = bios_word(d.key, d.mods);
    if (d.kind == Decoded::Char) w = bios_char_word(d.ch, d.mods);
    if (d.kind == Decoded::Word) w = d.word;
    // bios_char_word's 0 means "no such key"; Ctrl-Break is never typed here.
    if (w != 0) out.push_back(w);
    pos += std::max<std::size_t>(d.used, 1);
  }
  return pos;
}

}  // namespace pc
