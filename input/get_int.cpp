#include "input/get_int.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "input/input.h"
#include "screen/screen.h"

get_int_alloc_fn get_int_alloc = std::calloc;
get_int_free_fn get_int_free = std::free;

namespace {

// A work buffer that goes back on every way out, an exception included.
struct FreeBuffer {
  void operator()(char* block) const { get_int_free(block); }
};
using Buffer = std::unique_ptr<char, FreeBuffer>;

Buffer allocate(int width) {
  return Buffer(static_cast<char*>(get_int_alloc(static_cast<std::size_t>(width) + 1, 1)));
}

}  // namespace

// Reads a whole number in a field of width cells at the cursor through
// getline's numeric template ("X" then "9"s, template mode 2) and stores it in
// *value, reduced to 16 bits. Returns the key that ended the editing, or -1
// when a buffer cannot be had (then nothing is drawn and *value is untouched).
int get_int(int width, std::int16_t* value, int startmode, int beep_sw, int exitkey, int autoexit_sw) {
  Buffer text = allocate(width);
  if (!text) return -1;
  Buffer tmpl = allocate(width);
  if (!tmpl) return -1;

  wrtch(width, ' ');

  if (startmode == 0) {
    // A value too long for the field cannot be shown in it: the field then
    // starts empty, as it does for the other start modes.
    int len = std::snprintf(tmpl.get(), static_cast<std::size_t>(width) + 1, "%-*d", width, *value);
    if (len <= width) strcvt(text.get(), tmpl.get(), 16);
  }

  tmpl.get()[0] = 'X';
  for (int i = 1; i < width; ++i) tmpl.get()[i] = '9';
  tmpl.get()[width] = '\0';

  int key = getline(width, text.get(), static_cast<char>(startmode), beep_sw, autoexit_sw, 0, exitkey, 2,
                    tmpl.get());

  // As atol reads it; beyond the range of long the number saturates.
  long number = std::strtol(text.get(), nullptr, 10);
  *value = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
  return key;
}
