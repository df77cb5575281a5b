#include "appread/appread.h"

// A file name comes from the uploader as much as the answers do.
std::string shown(std::string_view name) { return escape(validutf8(name)); }
