// Code page 437 in the character set of the sysop's locale: the glyph of each
// byte as the terminal's own characters, and typed characters back to bytes.
// UTF-8 shows every glyph; another charset (Latin-1, KOI8-R, ...) the glyphs
// it has a character of one cell for, and the caller shows a stand-in for
// the rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/cp437.h"

namespace pc {

class Charset {
 public:
  // UTF-8.
  Charset() = default;

  // ISO-8859-1: each byte is the character of its own number.
  static Charset latin1();

  // ASCII: the glyphs of ASCII alone; with high_bytes_latin1 the bytes above
  // 127 are taken as Latin-1 (for the C locale), else as none.
  static Charset ascii(bool high_bytes_latin1 = false);

  // A charset of one byte a character: what each CP437 byte's glyph is
  // written as (0: none), and the Unicode character each byte is alone
  // (kNotAlone: a byte that starts a character of more bytes, or none).
  // `multibyte` decodes the characters of more bytes, where there are any.
  static constexpr char32_t kNotAlone = 0xFFFFFFFF;
  using Decode = std::function<TypedChar(std::string_view)>;
  static Charset of_bytes(const std::array<std::uint8_t, 256>& glyphs, const std::array<char32_t, 256>& chars,
                          Decode multibyte = nullptr);

  bool utf8() const { return utf8_; }

  // Writes the glyph of byte b to `out` (room for kGlyphUtf8Bytes) and
  // returns its length, 0 where the charset has no character for it.
  // Async-signal-safe: no allocation, no locale.
  std::size_t glyph(unsigned char b, char* out) const;

  // The character at the front of typed text (not empty), as code page 437
  // takes it; "broken" is a byte sequence the charset does not allow.
  TypedChar typed(std::string_view s) const;

 private:
  bool utf8_ = true;
  std::array<std::uint8_t, 256> glyphs_{};
  std::array<char32_t, 256> chars_{};
  Decode multibyte_;
};

// POSIX (posix/charset_iconv.cpp): the charset of the locale's LC_CTYPE as it is set now (nl_langinfo(CODESET)),
// converted by the C library's iconv. The C locale's ASCII says nothing of
// the bytes above 127 a terminal sends: they are taken as Latin-1, while
// only ASCII is shown.
Charset locale_charset();

// The charset of that name, as iconv names it; ASCII alone both ways where
// iconv has no conversion for it.
Charset charset_named(const char* codeset);

}  // namespace pc
