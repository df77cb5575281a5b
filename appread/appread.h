// appread: reads the answer files that appgen writes, for the HUB that receives them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/infoall.h"

inline constexpr std::size_t kFields = sizeof(infofields) / sizeof(infofields[0]);

// The two fields that the HUB type screen fills, by their place in infofields.
inline constexpr std::size_t kHUBrec = 15, kHUB = 16;
static_assert(std::string_view(infofields[kHUBrec].name) == "HUBrec");
static_assert(std::string_view(infofields[kHUB].name) == "HUB");

// No answer file comes near this size; anything longer is not read into memory.
inline constexpr std::size_t kLongest = 1 << 20;

// One answer file's bytes as found: a file of its own or an entry of a ZIP archive.
struct upload {
  std::string name;   // the file's name, "archive.zip:APP.TXT" for an entry
  std::string bytes;
};

// What one file given on the command line held.
struct loaded {
  std::vector<upload> files;  // the answer files found
  std::string error;          // why there are none: empty when files were found
};

// One application, cut into its answers.
struct application {
  std::string name;
  std::array<std::string, kFields> answers;  // code page 437 bytes, in record order
  std::vector<std::string> warnings;         // what is wrong with the record, one a line
  std::string notapp;                        // why this is no application; empty if it is one
};

// Reads a file: the file itself, or each APP.TXT (any case) in a ZIP archive.
loaded loadfile(const std::string& path);

// Each entry named APP.TXT (any case, in any folder) of the ZIP archive at path.
loaded loadzip(const std::string& path);

// Undoes text mode: every 0x0D 0x0A back to 0x0A.
std::string untext(std::string_view bytes);

// Cuts an answer file's bytes into the answers and checks them.
application readrecord(const std::string& name, std::string_view bytes);

// Shows control bytes and the backslash as escapes (\n, \t, \r, \\, \xHH); other bytes unchanged.
std::string escape(std::string_view bytes);

// Code page 437 bytes as UTF-8.
std::string toutf8(std::string_view cp437);

// The three output formats of a list of applications.
std::string formattext(const std::vector<application>& apps);
std::string formatcsv(const std::vector<application>& apps);
std::string formatjson(const std::vector<application>& apps);
