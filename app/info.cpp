/*
 * Defines the shared answers and the pass flag, both zero at start.
 */
#include "app/app.h"

infoall info;
int loop;
