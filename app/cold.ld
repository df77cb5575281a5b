/* What a run on the screens never executes, kept in pages of its own (an
   addition to GNU ld's own script, for appgen's static link): the kernel maps
   a program's pages around each one that it runs (64 KiB by default), so
   cold code among the hot is resident all the same. Here: the compiler's cold
   parts, the plain face (its own functions only: a template it instantiates
   first may be shared with the screens), and the C library's number reading
   and floating-point and wide printing, which ncurses links but never calls
   here. A name that matches nothing only leaves that code where it was. */
SECTIONS
{
  .text.cold :
  {
    *(.text.unlikely .text.*_unlikely .text.unlikely.*)
    *libc.a:*scanf*.o(.text .text.*)
    *libc.a:strtod*.o(.text .text.*)
    *libc.a:strtof*.o(.text .text.*)
    *libc.a:strtold*.o(.text .text.*)
    *libc.a:printf_fp*.o(.text .text.*)
    *libc.a:printf-pos*.o(.text .text.*)
    *libc.a:vfwprintf*.o(.text .text.*)
    *libappform.a:plain_*.o(.text._ZN12_GLOBAL__N_1* .text._Z*plain*)
    *liblines.a:*.o(.text._ZN2pc*Line*)
    *libterminal.a:stdio_lines.cpp.o(.text._ZN12_GLOBAL__N_1* .text._ZN2pc10open_lines*)
    . = ALIGN(0x10000);
  }
}
INSERT BEFORE .text;

SECTIONS
{
  .rodata.cold :
  {
    *libc.a:*scanf*.o(.rodata .rodata.*)
    *libc.a:strtod*.o(.rodata .rodata.*)
    *libc.a:strtof*.o(.rodata .rodata.*)
    *libc.a:strtold*.o(.rodata .rodata.*)
    *libc.a:printf_fp*.o(.rodata .rodata.*)
    *libc.a:vfwprintf*.o(.rodata .rodata.*)
    *libappform.a:plain_*.o(.rodata .rodata.*)
    . = ALIGN(0x10000);
  }
}
INSERT BEFORE .rodata;
