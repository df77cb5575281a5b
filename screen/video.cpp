// VIDEO: the cursor and character routines, through the BIOS video service
// (INT 10h) on the active display page, which is read anew at every call.
#include "platform/pc.h"
#include "screen/screen.h"

namespace {

pc::Regs on_active_page(std::uint8_t function) {
  pc::Regs r;
  pc::set_hi(r.ax, function);
  pc::set_hi(r.bx, pc::active_page());
  return r;
}

}  // namespace

void wrtch(int count, int ch) {
  pc::Regs r = on_active_page(0x0A);
  pc::set_lo(r.ax, static_cast<std::uint8_t>(ch));
  r.cx = static_cast<std::uint16_t>(count);
  pc::interrupt(0x10, r);
}

void curlocat(int row, int col) {
  pc::Regs r = on_active_page(0x02);
  r.dx = pc::word(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
  pc::interrupt(0x10, r);
}

void curget(int* row, int* col) {
  pc::Regs r = on_active_page(0x03);
  pc::interrupt(0x10, r);
  *row = pc::hi(r.dx);
  *col = pc::lo(r.dx);
}

void getscmod(int* mode, int* cols, int* page) {
  pc::Regs r;
  pc::set_hi(r.ax, 0x0F);
  pc::interrupt(0x10, r);
  *mode = pc::lo(r.ax);
  *cols = pc::hi(r.ax);
  *page = pc::hi(r.bx);
}
