#include "input/input.h"

// Called after F6; may change the key code.
int f6_exit(int*) { return 0; }
