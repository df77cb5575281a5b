#include "input/input.h"

// Called after F5; may change the key code.
int f5_exit(int*) { return 0; }
