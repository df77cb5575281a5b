#include "screen/screen.h"

// The standard error tone.
void beep() { sound1(500, 4); }
