// appgen's command line, read as GNU programs read theirs.
#pragma once

#include <cstdio>

// The exit status when the command line ends the program before the form:
// 0 after --help or --version, 1 when that text could not be written out, 2
// for an unknown option or an operand (appgen takes none), with the message
// on err. -1 when the form is to run: as plain lines when --plain was given
// (*plain set true), else on the screens.
int options(int argc, char** argv, std::FILE* out, std::FILE* err, bool* plain = nullptr);
