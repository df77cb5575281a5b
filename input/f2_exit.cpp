#include "input/input.h"

// Called after F2; may change the key code.
int f2_exit(int*) { return 0; }
