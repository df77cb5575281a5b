#include "tests/support/exit_status.h"

// Windows' std::system returns the program's exit code itself.
int exit_status(int system_result) { return system_result; }
