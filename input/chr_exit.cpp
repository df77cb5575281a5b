#include "input/input.h"

// Called while get_chr waits for a keystroke; a program may do its idle work here.
void chr_exit() {}
