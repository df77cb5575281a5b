// appgen's command line, read as both programs read theirs (cmdline/).
#pragma once

#include <cstdio>

#include "cmdline/cmdline.h"

// The exit status when the command line ends the program before the form:
// 0 after --help or --version, 1 when that text could not be written out, 2
// for an unknown option or an operand (appgen takes none), with the message
// on err. -1 when the form is to run, with the options given in line: as
// plain lines with line.has("plain"), else on the screens.
int options(int argc, char** argv, std::FILE* out, std::FILE* err, cmdline::parsed& line);
int options(int argc, char** argv, std::FILE* out, std::FILE* err);
