// The application form: the screens, the record and the answer file.
#pragma once

#include "app/infoall.h"

namespace dos {
struct Stream;
}

extern infoall info;  // the answers
extern int loop;      // 0: ask (again); 1: answers reached the closing screen, not rejected

// How the run ends: 0 the answer file was written, 1 it could not be opened or written.
extern int appstatus;

extern char Heading1[], Heading2[], Heading3[];
extern char welcome1[], welcome2[], welcome3[], welcome4[], welcome5[], welcome6[], welcome7[],
    welcome8[], welcome9[];
extern char goodbye1[], goodbye2[], goodbye3[], goodbye4[], goodbye5[];
extern char commawarning[];    // the heading's last line
extern char hubquestion[];     // the HUB name asked of a Local HUB or a Node
extern char correctquestion[]; // the review's question, with its blank
extern char modemhint[];       // beside the Modem Speed field

// The HUB types, by the digit chosen less one: the menu line and the text
// that goes into HUB. A Local HUB and a Node are asked hubquestion too.
struct hubtype {
  const char* menu;
  const char* text;
  bool asks_hubrec;
};
extern const hubtype hubtypes[3];

// The application's own main: the welcome screen once, then the passes of the
// entry screens until the answers are confirmed. Returns appstatus.
int appmain();

void heading();
void screen1();
void screen2();
void screen3();
void screen4();
void screen5();
void infocorr();
void clearstruct();
void comma();

// After the answers are confirmed: appends the delimiters and opens APP.TXT.
// nullptr, with the message on standard error and appstatus 1, when it
// cannot be opened.
dos::Stream* openanswers();

// Writes the record and closes APP.TXT: true and appstatus 0 when every byte
// is in the file (with a message when the disk has not confirmed its
// folder), else false with the message and appstatus 1.
bool writeanswers(dos::Stream* fileopen);

// Reports what befell the answer file: message ("Error opening file
// APP.TXT"), then the reason the system gave, each on a line of its own.
void fileerror(const char* message, const char* reason);

// Reads one text answer into field at console column col, row row, with the
// settings every entry screen uses.
void askfield(int col, int row, int maxlen, char* field);
