#include "input/input.h"

// Called after an extended keystroke other than F1 to F10; may change the key code.
int ext_exit(int* code) { return *code; }
