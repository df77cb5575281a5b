// A strict JSON reader for checking output, not for using it: RFC 8259
// without extensions (no trailing commas, no single quotes, no control
// characters in strings, escapes only of the nine kinds). It says whether a
// text is one JSON value and, for an array, how many elements it holds.
#pragma once

#include <cstddef>
#include <string_view>

class JsonCheck {
 public:
  // The number of elements of the top-level array that is all of text, or -1
  // where text is not valid JSON or not an array.
  static long array_length(std::string_view text) {
    JsonCheck check(text);
    check.space();
    if (check.peek() != '[') return -1;
    long length = check.array();
    check.space();
    return check.ok_ && check.at_ == text.size() ? length : -1;
  }

 private:
  explicit JsonCheck(std::string_view text) : text_(text) {}

  static constexpr int kDeepest = 64;

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c || at_ >= text_.size()) return fail();
    ++at_;
    return true;
  }
  bool fail() {
    ok_ = false;
    return false;
  }
  void space() {
    while (at_ < text_.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return fail();
    at_ += w.size();
    return true;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  bool digits() {
    if (!digit(peek())) return fail();
    while (digit(peek())) ++at_;
    return true;
  }

  bool value() {
    if (++depth_ > kDeepest) return fail();
    space();
    char c = peek();
    bool good = c == '{' ? object()
                : c == '[' ? array() >= 0
                : c == '"' ? string()
                : c == 't' ? word("true")
                : c == 'f' ? word("false")
                : c == 'n' ? word("null")
                           : number();
    --depth_;
    space();
    return good && ok_;
  }

  // The elements of an array; -1 where it is not one.
  long array() {
    take('[');
    space();
    long length = 0;
    if (peek() == ']') {
      ++at_;
      return length;
    }
    do {
      if (!value()) return -1;
      ++length;
    } while (peek() == ',' && take(','));
    return take(']') ? length : -1;
  }

  bool object() {
    take('{');
    space();
    if (peek() == '}') return take('}');
    do {
      space();
      if (!string()) return false;
      space();
      if (!take(':') || !value()) return false;
    } while (peek() == ',' && take(','));
    return take('}');
  }

  // A string: no raw control character, every escape one of JSON's. Its
  // bytes are not checked for UTF-8 here.
  bool string() {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return fail();
      if (c != '\\') continue;
      char e = peek();
      ++at_;
      if (e == 'u') {
        for (int i = 0; i < 4; ++i, ++at_) {
          char h = peek();
          if (!digit(h) && !(h >= 'a' && h <= 'f') && !(h >= 'A' && h <= 'F')) return fail();
        }
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return fail();
      }
    }
    return fail();
  }

  bool number() {
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (peek() == '.' && (++at_, !digits())) return false;
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  bool ok_ = true;
};
