// The locale's charset through the C library's iconv: each glyph converted
// once, when the charset is opened, so that showing one needs no call.
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/charset.h"

namespace pc {

namespace {

using Iconv = std::shared_ptr<std::remove_pointer_t<iconv_t>>;

Iconv open_iconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return Iconv(cd, iconv_close);
}

// `in` converted whole from the initial shift state into `out`; false with
// errno EINVAL for the start of a character, else for what cannot be converted.
bool convert(iconv_t cd, std::string_view in, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buf[32];
  char* from = const_cast<char*>(in.data());
  std::size_t from_left = in.size();
  char* to = buf;
  std::size_t to_left = sizeof buf;
  if (iconv(cd, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1)) return false;
  if (iconv(cd, nullptr, nullptr, &to, &to_left) == static_cast<std::size_t>(-1)) return false;
  out.assign(buf, static_cast<std::size_t>(to - buf));
  return true;
}

// The longest character of any charset, in bytes (GB18030, EUC-TW).
constexpr std::size_t kLongestChar = 4;

// The character at the front of `s` in a charset whose characters may take
// more than a byte, through its conversion to UTF-8.
TypedChar decode(iconv_t to_utf8, std::string_view s) {
  for (std::size_t n = 1; n <= s.size() && n <= kLongestChar; ++n) {
    std::string u;
    if (convert(to_utf8, s.substr(0, n), u)) {
      if (u.empty()) break;
      TypedChar c = cp437_from_utf8(u);
      if (c.kind != TypedChar::Byte && c.kind != TypedChar::NotInCp437) break;
      c.used = n;
      return c;
    }
    if (errno != EINVAL) break;
    if (n == s.size()) return {TypedChar::Incomplete, 0, 0, n};
  }
  return {TypedChar::BrokenUtf8, 0, 0, 1};
}

}  // namespace

Charset charset_named(const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0) return Charset();
  Iconv from_utf8 = open_iconv(codeset, "UTF-8"), to_utf8 = open_iconv("UTF-8", codeset);
  if (!from_utf8 || !to_utf8) return Charset::ascii();
  std::array<std::uint8_t, 256> glyphs{};
  std::array<char32_t, 256> chars{};
  bool multibyte = false;
  for (unsigned b = 0; b < 256; ++b) {
    char utf8[kGlyphUtf8Bytes];
    std::string out;
    // One byte, one cell: a glyph of more bytes would be a wide character there.
    if (convert(from_utf8.get(), {utf8, cp437_to_utf8(static_cast<unsigned char>(b), utf8)}, out) &&
        out.size() == 1)
      glyphs[b] = static_cast<std::uint8_t>(out[0]);
    char byte = static_cast<char>(b);
    TypedChar c = decode(to_utf8.get(), {&byte, 1});
    bool alone = c.kind == TypedChar::Byte || c.kind == TypedChar::NotInCp437;
    chars[b] = alone ? c.cp : Charset::kNotAlone;
    multibyte = multibyte || c.kind == TypedChar::Incomplete;
  }
  Charset::Decode longer;
  if (multibyte) longer = [to_utf8](std::string_view s) { return decode(to_utf8.get(), s); };
  return Charset::of_bytes(glyphs, chars, longer);
}

Charset locale_charset() {
  const char* codeset = nl_langinfo(CODESET);
  for (const char* ascii : {"ANSI_X3.4-1968", "ASCII", "US-ASCII"})
    if (std::strcmp(codeset, ascii) == 0) return Charset::ascii(true);
  return charset_named(codeset);
}

}  // namespace pc
