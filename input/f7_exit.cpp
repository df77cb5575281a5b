#include "input/input.h"

// Called after F7; may change the key code.
int f7_exit(int*) { return 0; }
