#include "app/options.h"

namespace {

constexpr char kUsage[] =
    "Usage: appgen [OPTION]\n"
    "Asks a bulletin board's particulars on a few screens and writes the\n"
    "application to the QuillMesh echo network as APP.TXT in the current\n"
    "directory. ZIP that file and upload it to your HUB or to the Central HUB.\n"
    "\n";

// Adding an option is adding its line here; the form asks line.has("name").
constexpr cmdline::option kOptions[] = {
    {"help", false, "  --help     show this text and exit\n"},
    {"version", false, "  --version  show the version and exit\n"},
};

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
    "  Home, End    go to the start and the end of the field; the arrows and\n"
    "               Ctrl-Left, Ctrl-Right move by a character and by a word\n"
    "  Esc          empties the field\n"
    "  Enter, Tab   end it; any choice but 1, 2 or 3 is asked again\n"
    "\n"
    "Ctrl-C leaves at once without writing APP.TXT (exit status 130), as does\n"
    "Ctrl-\\ (131); after APP.TXT is written they end the last wait with 0.\n"
    "\n"
    "It needs a terminal of at least 80 columns and 24 rows. With 24 rows it\n"
    "shows the PC's rows 1 to 24, or 2 to 25 while the cursor is on the last\n"
    "one; a smaller terminal shows a notice until it is enlarged.\n"
    "\n"
    "Exit status: 0 the application was written, 1 APP.TXT could not be\n"
    "written, 2 no usable terminal or a wrong command line, 130 interrupted\n"
    "(131 by Ctrl-\\), 128+N ended by signal N (appgen dies by it, as the shell\n"
    "sees); after APP.TXT is written, 0 however the last wait ends.\n";

constexpr cmdline::program kAppgen = {
    .name = "appgen",
    .usage = kUsage,
    .options = kOptions,
    .usage_end = kUsageEnd,
    .no_operand = nullptr,  // appgen takes none
    .check = nullptr,
    .shown = nullptr,
};

}  // namespace

int options(int argc, char** argv, std::FILE* out, std::FILE* err, cmdline::parsed& line) {
  return cmdline::read(kAppgen, argc, argv, line, out, err);
}

int options(int argc, char** argv, std::FILE* out, std::FILE* err) {
  cmdline::parsed line;
  return options(argc, argv, out, err, line);
}
