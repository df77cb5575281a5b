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
int gdosint(int intno, regblock* inregs, regblock* outregs);
int checkkey();
int getkey(int* code);
int get_chr(int inclass);

// Hooks that get_chr calls; a program may define its own in their place.
void chr_exit();
int ext_exit(int* code);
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
int getcstr(int maxlen, int exitmask, signed char termchar, int beep_sw, int bsmode, char* buffer,
            int stay_sw);

// Template line editor
int getline(int width, char* buffer, char startmode, int beep_sw, int autoexit_sw, int upper_sw,
            int exitkey, int tmode, const char* tmpl);
int strchind(int ch, const char* str);
int strgap(const char* str);

// Integer field and string conversion
int get_int(int width, std::int16_t* value, int startmode, int beep_sw, int exitkey, int autoexit_sw);
void strcvt(char* dest, const char* src, int opts);
