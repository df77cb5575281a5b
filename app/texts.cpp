// The fixed texts of the heading, the welcome screen, the HUB type screen,
// the closing screen and the review.
#include "app/app.h"

// Holds the wording that the screens print through %s, apart from the code that places it. Entries
// carry no line feeds: the printing screen supplies them, as screen5 does between goodbye1 and
// goodbye5, so long sentences are broken by hand across several arrays.
char Heading1[] = "QuillMesh";
char Heading2[] = "Application Generator";
char Heading3[] = "v1.0";

char welcome1[] = "  We are glad that you chose to ECHO QuillMesh.  This NET is programming";
char welcome2[] = "and technically oriented.  You can find all the conference listings in this";
char welcome3[] = "archived file.  Please take the time to answer all of the questions fully and";
char welcome4[] = "honestly so we can get you online as soon as possible.";
char welcome5[] = "     This program will generate a text file with all your answers. Please ZIP";
char welcome6[] = "the file APP.TXT and upload it to your HUB or to the Central HUB.  Thanks for";
char welcome7[] = "your time.";
char welcome8[] = "Rena Colby";
char welcome9[] = "Systems Coordinator";

char goodbye1[] = "Again, thank you for taking the time to fill out the application.  The";
char goodbye2[] = "program will now generate your application.  Please do not forget to ZIP";
char goodbye3[] = "the file APP.TXT.  If you have made any mistakes answer NO to the next";
char goodbye4[] = "question.  If everything is alright after you are done, upload the .ZIP";
char goodbye5[] = "file as soon as possible to your HUB and we'll get you NetStatus.";

char commawarning[] = "**Please do not use comma's in any of your entries!!**";
// screen4 prints this and ": ", 35 + 2 = 37 characters, and puts the entry field at column 38; a
// change in length has to move that column too.
char hubquestion[] = "What HUB will you receive mail from";
char correctquestion[] = "Is everything correct (Y/N)? ";
char modemhint[] = "(i.e. 1200/2400/9600)";

// Indexed by the typed digit less one, so the order must match the numbers in the menu texts: 2
// picks hubtypes[1], copies "Local HUB" into info.HUB and, its flag being true, asks for the HUB
// that sends the mail.
const hubtype hubtypes[3] = {
    {"1. Regional HUB  --> Must have High Speed modem", "Regional HUB", false},
    {"2. Local HUB", "Local HUB", true},
    {"3. Node", "Node", true},
};
