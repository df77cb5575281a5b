/*
 * Turns appgen's command line into a status and a set of options, from constant tables of text
 * handed to the shared reader cmdline::read. The two usage texts and the option list are tied
 * together in kAppgen, and both overloads of options() end in the same call with it. main calls
 * the longer overload before it opens a terminal, exits on a status of 0 or more, and otherwise
 * looks in the filled-in line for "plain" to choose between the plain lines and the screens.
 */
#include "app/options.h"

namespace {

// Closes with an empty line, as kUsageEnd opens with one, so text printed between the two stands
// apart from both.
constexpr char kUsage[] =
    "Usage: appgen [OPTION]...\n"
    "Asks a bulletin board's particulars on a few screens and writes the\n"
    "application to the QuillMesh echo network as APP.TXT in the current\n"
    "directory. ZIP that file and upload it to your HUB or to the Central HUB.\n"
    "\n";

// Adding an option is adding its line here; the form asks line.has("name").
constexpr cmdline::option kOptions[] = {
    {"plain", false,
     "  --plain    ask the same questions as plain lines of text, for a screen\n"
     "             reader, a terminal without cursor addressing, or a script\n"},
    {"help", false, "  --help     show this text and exit\n"},
    {"version", false, "  --version  show the version and exit\n"},
};

// Kept by hand: nothing ties these numbers to the record, so a changed field width must be changed
// here too. Each text limit is the width in infoall less two, for the delimiter and the
// terminator: City[27] gives 25, State[4] gives 2. The sample file has 18 lines, fifteen
// particulars, the type, the HUB name and Y; with type 1 the name line would have to go, or it
// would be read as the answer to the review's question.
constexpr char kUsageEnd[] =
    "\n"
    "The answers and the most characters each takes:\n"
    "  BBS Name, Sysop Name, Co-Sysop Name, BBS Address  30   City  25   State  2\n"
    "  Zipcode  10   Voice Phone Number, Fax Number, Primary BBS Number  14\n"
    "  Modem Speed  15   BBS Hours  10   BBS Software, Mail Tosser  19\n"
    "  Other NET's you ECHO  55   HUB type  1 digit\n"
    "  What HUB will you receive mail from  30 (for a Local HUB or a Node)\n"
    "\n"
    "Keys in a text field (every answer but the HUB type):\n"
    "  a character  goes into the answer; a full field refuses it with a tone\n"
    "  Backspace    erases the last character\n"
    "  Enter        ends the answer, an empty one too\n"
    "  Tab, Esc     go into the answer as characters\n"
    "  Ins, Del, Home, End, Ctrl-Left, Ctrl-Right, the arrows: only a tone\n"
    "\n"
    "Keys in the HUB type field (1, 2 or 3):\n"
    "  a digit      goes into the field, over what it held; a letter gets a tone\n"
    "  Backspace    erases the character before the cursor, Del the one under it\n"
    "  Ins          opens a blank under the cursor (a tone when the field is full)\n"
    "  Home, End    go to the start and the end of the field; Left, Right and\n"
    "               Ctrl-Left, Ctrl-Right move by a character and by a word\n"
    "  Esc          empties the field\n"
    "  Enter, Tab, Shift-Tab, Up, Down, PgUp, PgDn, Ctrl-Home, Ctrl-End\n"
    "               end it; any choice but 1, 2 or 3 is asked again\n"
    "\n"
    "Ctrl-C leaves at once without writing APP.TXT (exit status 130), as does\n"
    "Ctrl-\\ (131); after APP.TXT is written they end the last wait with 0.\n"
    "\n"
    "With --plain each question is one line, its answer typed with the\n"
    "terminal's own line editing and Enter; a refused answer is asked again\n"
    "with the reason. From a file or a pipe it reads one answer a line, in the\n"
    "order of the questions: the fifteen answers above, the HUB type, the HUB\n"
    "name only for 2 or 3, then Y (or N and every answer again). A refused\n"
    "answer or an early end of input ends it with status 1, nothing written.\n"
    "A whole file of answers, for a Local HUB:\n"
    "  Night Owl BBS\n"
    "  Ann Sysop\n"
    "  Bob Cosysop\n"
    "  1 Main St\n"
    "  Springfield\n"
    "  IL\n"
    "  62701\n"
    "  217-555-0100\n"
    "  217-555-0101\n"
    "  217-555-0102\n"
    "  14400\n"
    "  24 hours\n"
    "  Maximus\n"
    "  Squish\n"
    "  FidoNet\n"
    "  2\n"
    "  Central HUB\n"
    "  Y\n"
    "\n"
    "Without --plain it needs a terminal of at least 80 columns and 24 rows.\n"
    "With 24 rows it shows the PC's rows 1 to 24, or 2 to 25 while the cursor\n"
    "is on the last one; a smaller terminal shows a notice until it is enlarged.\n"
    "\n"
    "Exit status: 0 the application was written, 1 APP.TXT could not be\n"
    "written (with --plain also: an answer refused from a file, the end of\n"
    "input, standard output not writable), 2 no usable terminal or a wrong\n"
    "command line, 130 interrupted (131 by Ctrl-\\), 128+N ended by signal N\n"
    "(appgen dies by it, as the shell sees); after APP.TXT is written, 0\n"
    "however the last wait ends.\n";

// Designated initializers have to follow the order in which cmdline::program declares its members,
// so a new entry goes in at its declared place, not simply at the end.
constexpr cmdline::program kAppgen = {
    .name = "appgen",
    .usage = kUsage,
    .options = kOptions,
    .usage_end = kUsageEnd,
    .no_operand = nullptr,  // appgen takes none
    .check = nullptr,
};

}  // namespace

// The reader's status goes back unchanged, and main depends on its sign: --plain gives -1 and the
// form runs, while --help gives 0 and main closes standard output before it exits.
int options(int argc, char** argv, std::FILE* out, std::FILE* err, cmdline::parsed& line) {
  // The parsed line comes before the two streams here but after them in options() itself.
  return cmdline::read(kAppgen, argc, argv, line, out, err);
}

// For a caller that needs only the status: the options found are dropped on return, so --plain and
// an empty command line both look like -1.
int options(int argc, char** argv, std::FILE* out, std::FILE* err) {
  cmdline::parsed line;
  // The fifth argument selects the overload above, so this is no recursion.
  return options(argc, argv, out, err, line);
}
