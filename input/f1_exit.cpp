#include "input/input.h"

// Called after F1; may change the key code.
int f1_exit(int*) { return 0; }
