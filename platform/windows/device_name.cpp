/*
 * Strips a path to its last component, without extension or trailing spaces, and compares that in
 * upper case with the reserved names.
 */
#include "platform/windows/device_name.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pc {

bool names_a_device(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return true;
  // A colon separates too, so "C:nul" leaves "nul".
  std::size_t folder = path.find_last_of("\\/:");
  std::string_view base = folder == std::string_view::npos ? path : path.substr(folder + 1);
  // Cutting at the first dot before trimming turns "aux .tar.gz" into "aux " and then "aux".
  base = base.substr(0, base.find('.'));  // "NUL.TXT" is NUL too
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string name(base);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
    return true;
  // The size test keeps name[3] in range and lets "COM10" pass as a file.
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' &&
         name[3] <= '9';
}

}  // namespace pc
