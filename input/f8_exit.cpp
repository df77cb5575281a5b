#include "input/input.h"

// Called after F8; may change the key code.
int f8_exit(int*) { return 0; }
