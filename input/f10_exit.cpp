#include "input/input.h"

// Called after F10; may change the key code.
int f10_exit(int*) { return 0; }
