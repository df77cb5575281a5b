#include "platform/vt/substitute.h"

namespace pc {

namespace {

// Stand-ins for 0 to 31, then for 128 to 255: letters without their
// accents, box drawing as + - | =, shades and blocks as #.
constexpr char kLow[] = " oo****.o0o+*dd*><|!PS_|^v><L-^v";
constexpr char kHigh[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";

static_assert(sizeof kLow == 32 + 1 && sizeof kHigh == 128 + 1);

}  // namespace

char cp437_substitute(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 0x7F) return '^';
  if (byte < 0x80) return static_cast<char>(byte);
  return kHigh[byte - 0x80];
}

}  // namespace pc
