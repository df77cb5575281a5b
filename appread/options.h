// appread's command line, read as both programs read theirs (cmdline/).
#pragma once

#include <cstdio>
#include <vector>

#include "appread/appread.h"

struct readoptions {
  format form = format::text;
  bool csvraw = false;
  std::vector<const char*> paths;  // argv's own, not copies: 10,000 names cost no more than they must
};

// The exit status when the command line ends the program before reading: 0
// after --help or --version, 1 when that text could not be written out, 2
// for a wrong command line, with the message on err. -1 when the files are
// to be read as `to` says.
int options(int argc, char** argv, std::FILE* out, std::FILE* err, readoptions& to);
