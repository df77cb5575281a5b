#include "input/input.h"

// Called after F9; may change the key code.
int f9_exit(int*) { return 0; }
