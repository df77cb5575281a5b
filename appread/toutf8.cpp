#include "appread/appread.h"
#include "platform/cp437.h"

// Bytes below 128 are ASCII and stay as they are, control bytes included;
// the others are code page 437 letters and signs.
std::string toutf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  std::size_t i = 0;
  while (i < cp437.size()) {
    std::size_t ascii = i;  // a run of ASCII goes over in one piece
    while (ascii < cp437.size() && static_cast<unsigned char>(cp437[ascii]) < 0x80) ++ascii;
    out.append(cp437.substr(i, ascii - i));
    if (ascii == cp437.size()) break;
    char glyph[pc::kGlyphUtf8Bytes];
    out.append(glyph, pc::cp437_to_utf8(static_cast<unsigned char>(cp437[ascii]), glyph));
    i = ascii + 1;
  }
  return out;
}
