#include "screen/screen.h"

// The short error tone of text field entry.
void shrtbeep() { sound1(500, 2); }
