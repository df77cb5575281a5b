// Field input: the keystroke reader, text field entry, the template line
// editor, the integer field and string conversion. Key codes: an ordinary key
// is its character code, an extended key its negated scan code, Ctrl-C and
// Ctrl-Break -3, 0 no key.
#pragma once

#include <cstdint>

// Registers carried into and out of a software interrupt; each 8-bit register
// uses the low 8 bits of its field.
struct regblock {
  std::uint16_t ds, es, si, di, ah, al, bh, bl, ch, cl, dh, dl;
};

// Keystroke reader
// Interrupt intno with the registers from inregs, the service's registers to outregs; 0, or AX (99 for 0) on carry.
int gdosint(int intno, regblock* inregs, regblock* outregs);
// 1 when a keystroke waits in the BIOS keyboard buffer (left there), else 0.
int checkkey();
// Waits for a keystroke into *code: its character (0), or an extended key's scan code or 3 for Ctrl-C (1).
int getkey(int* code);
// The next key code, through its hook for an extended key; 0, with the error tone, for a refused character.
int get_chr(int inclass);

// Hooks that get_chr calls; a program may define its own in their place.
// Called while get_chr waits for a keystroke, for the program's idle work.
void chr_exit();
// Called with an extended key other than F1 to F10; may change *code.
int ext_exit(int* code);
// Called with F1 to F10, one hook each; may change *code.
int f1_exit(int* code);
int f2_exit(int* code);
int f3_exit(int* code);
int f4_exit(int* code);
int f5_exit(int* code);
int f6_exit(int* code);
int f7_exit(int* code);
int f8_exit(int* code);
int f9_exit(int* code);
int f10_exit(int* code);

// Text field entry
// One free-text answer at the cursor into buffer; the key that ended it, -2 on a full field, -1 for a bad maxlen.
int getcstr(int maxlen, int exitmask, signed char termchar, int beep_sw, int bsmode, char* buffer,
            int stay_sw);

// Template line editor
// Edits a field of width cells at the cursor, free or under tmpl; the key code that ended the editing.
int getline(int width, char* buffer, char startmode, int beep_sw, int autoexit_sw, int upper_sw,
            int exitkey, int tmode, const char* tmpl);
// The index of the first ch in str (its terminating zero included), or -1.
int strchind(int ch, const char* str);
// 1 when a blank follows a non-blank character in str (numeric input with a gap), else 0.
int strgap(const char* str);

// Integer field and string conversion
// A whole number of width cells at the cursor into *value (16 bits); the key that ended it, -1 without memory.
int get_int(int width, std::int16_t* value, int startmode, int beep_sw, int exitkey, int autoexit_sw);
// src to dest (may be the same) with the operations that the bits of opts select: blanks, classes, trims, case.
void strcvt(char* dest, const char* src, int opts);
