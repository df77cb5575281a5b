// Names that Windows takes for a device wherever they stand: NUL, CON,
// COM1 and the others of DOS, with any extension and in any folder, and the
// device namespace \\.\ (a named pipe, a volume).
#pragma once

#include <string_view>

namespace pc {

bool names_a_device(std::string_view path);

}  // namespace pc
