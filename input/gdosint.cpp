// GDOSINT: a software interrupt whose number is known only at run time, with
// the registers loaded from one block and the service's values stored in another.
#include "input/input.h"
#include "platform/pc.h"

namespace {

std::uint8_t low8(std::uint16_t field) { return static_cast<std::uint8_t>(field & 0xFF); }

}  // namespace

int gdosint(int intno, regblock* inregs, regblock* outregs) {
  // Everything is read from inregs before outregs is written, so that one
  // block may serve as both. Segment fields of 0 keep the current segment.
  pc::Regs r;
  int result = 0;
  if (intno != 0) {
    r.di = inregs->di;
    r.ax = pc::word(low8(inregs->ah), low8(inregs->al));
    r.bx = pc::word(low8(inregs->bh), low8(inregs->bl));
    r.cx = pc::word(low8(inregs->ch), low8(inregs->cl));
    r.dx = pc::word(low8(inregs->dh), low8(inregs->dl));
    if (inregs->es != 0) r.es = inregs->es;
    r.si = inregs->si;
    if (inregs->ds != 0) r.ds = inregs->ds;
    r.carry = false;
    pc::interrupt(static_cast<std::uint8_t>(intno), r);
    if (r.carry) result = r.ax != 0 ? static_cast<std::int16_t>(r.ax) : 99;  // AX as a 16-bit int
  }

  *outregs = regblock{};
  outregs->ds = pc::kDataSegment;  // the caller's own, whatever the service left
  outregs->es = r.es;
  outregs->si = r.si;
  outregs->di = r.di;
  outregs->ah = pc::hi(r.ax);
  outregs->al = pc::lo(r.ax);
  outregs->bh = pc::hi(r.bx);
  outregs->bl = pc::lo(r.bx);
  outregs->ch = pc::hi(r.cx);
  outregs->cl = pc::lo(r.cx);
  outregs->dh = pc::hi(r.dx);
  outregs->dl = pc::lo(r.dx);
  return result;
}
