#include "input/input.h"

// Called after F3; may change the key code.
int f3_exit(int*) { return 0; }
