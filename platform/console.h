// The DOS console and C run-time console operations the application form
// uses, on display page 0. They live in namespace dos so that they never
// clash with the C library's printf or a terminal library's getch.
#pragma once

namespace dos {

// Each call finds the console as the program starts (text attribute 07h, no
// half-read extended key) after each reset of the PC.

// Clears the screen in the text attribute and puts the cursor at column 1, row 1.
void clrscr();

// Moves the cursor to column x, row y (both from 1); a place off the screen is ignored.
void gotoxy(int x, int y);

// Formats and writes at the cursor with the teletype rules: "\n" is carriage
// return and line feed, text wraps at the last column and scrolls at the bottom.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One key without echo: its character code, or 0 and then its scan code for
// an extended key.
int getch();

// As getch, then the character is echoed at the cursor by the teletype rules.
int getche();

// fprintf(stderr, text): a fixed text for standard error, no line end added.
void put_stderr(const char* text);

}  // namespace dos
