// The bytes a terminal sends for keystrokes, decoded into BIOS keyboard
// words. A pure function, so that it is tested on byte strings alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/keytable.h"

namespace pc {

// The most bytes parse_keys leaves for the next call: a terminal's sequence
// or string (a reply, a report) still waiting for its final byte or its
// terminator. Longer, it is dropped up to there.
inline constexpr std::size_t kMaxPendingBytes = 4096;

// A key sequence that the terminal's terminfo entry lists.
struct KnownSequence {
  std::string bytes;
  Key key;
  int mods;
};

struct KeyParserSetup {
  Charset charset;  // the terminal's characters (UTF-8 unless set)
  // Tried before the built-in decoding: escape sequences, and single bytes
  // that the entry names as a key (DEL as Delete).
  std::vector<KnownSequence> known;
};

// Decodes the keys at the front of `bytes` and appends their BIOS words to
// `out`; returns how many bytes it used. A sequence that may still go on is
// left for the next call, unless `at_end` says that no more bytes came within
// the Esc delay: then a lone ESC is the Esc key and ESC before any other key
// is Alt and that key. Bytes that make no key (unknown sequences, characters
// code page 437 lacks, broken UTF-8) are used up without a word.
std::size_t parse_keys(std::string_view bytes, bool at_end, const KeyParserSetup& setup,
                       std::vector<std::uint16_t>& out);

}  // namespace pc
