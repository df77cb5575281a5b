#include "appread/appread.h"

namespace {

// The range of the byte after a lead byte: tighter than 0x80-0xBF for the
// leads whose shortest or highest forms would be overlong, surrogates or
// beyond U+10FFFF.
bool second_fits(unsigned char lead, unsigned char b) {
  switch (lead) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return b >= 0x80 && b <= 0xBF;
  }
}

// The length of the sequence that lead begins; 0 for a byte that begins none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// A file name is whatever bytes its maker chose; each broken sequence (its
// longest valid beginning, or one stray byte) becomes one U+FFFD.
std::string validutf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t ascii = i;  // a run of ASCII goes over as it is, in one piece
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.substr(i, ascii - i));
    i = ascii;
    if (i == bytes.size()) break;
    auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = sequence_length(lead);
    std::size_t good = length == 0 ? 0 : 1;
    while (good < length && i + good < bytes.size()) {
      auto b = static_cast<unsigned char>(bytes[i + good]);
      if (good == 1 ? !second_fits(lead, b) : (b < 0x80 || b > 0xBF)) break;
      ++good;
    }
    if (length != 0 && good == length) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += good == 0 ? 1 : good;
    }
  }
  return out;
}
