#include "input/input.h"

// Called after F4; may change the key code.
int f4_exit(int*) { return 0; }
