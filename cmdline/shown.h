// Text from outside the program (a word of its command line, a file's or a
// ZIP entry's name) as its messages and listings show it: never a byte that
// a terminal would obey, and never a character that would turn the line
// around, so that a crafted word can neither rewrite the terminal nor pass
// for another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cmdline {

// Valid UTF-8 stays as it is, but for the escapes, in the way GNU tools
// quote file names: a control byte and DEL as \n, \t, \r or \xHH, the
// backslash as \\, a C1 control (U+0080 to U+009F, which some terminals obey
// as ESC sequences) as its two bytes, \xC2\xHH, the controls of bidirectional
// text and the line and paragraph separators (U+061C, U+200E, U+200F, U+2028
// to U+202E, U+2066 to U+2069) as \uHHHH, and a byte that is no part of a
// whole UTF-8 character as \xHH, so that no character is shown by halves.
// With keep_linefeeds a line feed stays one (a quoted CSV value holds it).
std::string shown(std::string_view text, bool keep_linefeeds = false);

// The length of the whole UTF-8 character at the start of text: 1 to 4, or
// 0 where text begins with none.
std::size_t utf8_length(std::string_view text);

}  // namespace cmdline
