// Character output at the hardware cursor and the speaker tones. Rows and
// columns are the BIOS's, counted from 0; everything works on the active page.
#pragma once

// VIDEO
void wrtch(int count, int ch);                // write ch count times at the cursor; the cursor stays
void curlocat(int row, int col);              // place the cursor
void curget(int* row, int* col);              // read the cursor
void getscmod(int* mode, int* cols, int* page);  // video mode, columns, active page

int curback();  // one column left; -1 in column 0
int curfwd();   // one column right, wrapping; -1 in the last column of row 24

// SOUND1
void sound1(int frequency, int ticks);  // both read as unsigned 16-bit
void spkrset(unsigned short divisor);   // 0 switches the speaker off

void beep();      // 500 Hz for 4 ticks
void shrtbeep();  // 500 Hz for 2 ticks
