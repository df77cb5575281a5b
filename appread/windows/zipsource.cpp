#include "appread/zipsource.h"

// libzip's own source over the descriptor.
zip_t* open_archive(int fd, int* code) { return zip_fdopen(fd, 0, code); }
