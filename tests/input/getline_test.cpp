/*
 * Replays scripted keys through getline, which edits one field on a simulated PC, and compares
 * what the caller can notice: return code, buffer, screen row, cursor and tones. The tables of
 * cases share one test body, which paints the row, fills the buffer with sentinels, works out the
 * expected bytes and then makes the call. Keys that run out throw, which some cases use to show
 * that an ending was refused. A watch on the editor's loop turns an endless round into a failure.
 * Further tests cover the watch itself, the fixed exit keys, repeated calls and strgap.
 */
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "input/input.h"
#include "screen/screen.h"
#include "tests/support/cases.h"
#include "tests/support/pc_test.h"
#include "tests/support/turn_watch.h"

namespace {

// A piece of a key script: typed text, or one BIOS keyboard word.
struct Keys {
  std::vector<std::uint16_t> words;
  Keys(const char* text) {
    // The cast keeps "\xe9" at 0xE9 where char is signed. The words are built at once and no
    // pointer is kept, so the text may be a temporary, as the 79 x's of WidthAbove79IsHeldTo79
    // are.
    for (const char* p = text; *p != '\0'; ++p) words.push_back(bios::for_char(static_cast<std::uint8_t>(*p)));
  }
  // Not explicit, like the constructor above, so that a braced list can mix text and words, as in
  // {"abc", kLeft, "x", kEnter}.
  Keys(std::uint16_t word) : words{word} {}
};

// Far from the return codes in the tables, which are character codes or small negative numbers, so
// it cannot be mistaken for one.
constexpr int kRunsOut = INT_MIN;  // the editing was still going on when the keys ran out
constexpr int kRow = 5;
// The widest field has 79 cells and takes 80 bytes with its terminator, so 20 sentinels remain
// behind it to show an overrun.
constexpr int kBufSize = 100;
// None of the texts, templates or keys contains it, and it is not zero, so a stray terminator
// shows as well.
constexpr char kSentinel = '#';
// An extended key, which has no character of its own. As an exit key it is written -59, its
// negated scan code; with tmode -1 the low byte of that number, 0xC5 (256 - 59 = 197), is stored
// as text.
const std::uint16_t kF1 = bios::f(1);

// One run of the editor: the arguments and keys first, then what must be left behind. The rows use
// designated initializers, which have to follow the order of declaration, so members cannot be
// reordered without reordering the rows. Arguments that a row leaves out take the defaults given
// here.
struct EditCase {
  const char* name;
  // The cells asked for. getline holds them to 79 and, with a template, to the template's length:
  // 200 becomes 79, and 5 with "99" becomes 2. A width of 0 or less gives a field without cells,
  // which refuses text but still ends on an exit key.
  int width;
  // Copied with strcpy, so it must fit kBufSize with its terminator. It may be longer than the
  // field: "abcdef" in width 3 shows "abc", and the caller's buffer keeps all six letters unless
  // something is edited.
  const char* start;  // the caller's buffer before the call
  // 0 edits the text already in the buffer. 1 zeroes the buffer and starts blank. 2 does the same
  // and also refuses the fixed exit keys, with a tone, while the field is empty; the extra exit
  // key ends even then, so ten refused keys and a '+' give ten tones and the result '+'.
  char startmode = 0;
  // 0 refuses codes above 127 and extended keys; -1 takes an extended key and stores its low byte,
  // while -5 still refuses F1. 1 to 3 follow the template. With 1 the layout is fixed, so
  // Backspace, Del and Ins inside the text do nothing. 2 is for numbers: "12", Home, Right and Ins
  // make "1 2", and an ending key is then refused because a blank follows a digit, whereas " 12"
  // may end.
  int tmode = 0;
  // 9 stands for a digit, A for a letter, X for text and P for text shown as X. Other characters,
  // lower-case x included, are literals that the editor places by itself: under "99/99", typing 12
  // gives "12/" and 1234 gives "12/34". Backspace after 12 takes both the slash and the 2 out of
  // the text, though the slash stays on the screen. In mode 2 a first cell of X takes a digit or a
  // minus.
  const char* tmpl = nullptr;
  // autoexit_sw ends the call when the last cell is filled and returns the character there: "ab"
  // in width 2 returns 'b', and 12 under "(99)" returns the placed ')'. upper_sw stores q as Q.
  // exitkey is one more ending key and is not stored when it ends the call. An extended one, such
  // as -59, is refused after End has put the cursor on the last cell of a full field.
  int beep_sw = 1, autoexit_sw = 0, upper_sw = 0, exitkey = 0;
  int col = 10;     // where the field starts in row kRow
  // Needed where getline narrows the field itself and a nonzero start mode clears the buffer,
  // because the number of bytes cleared follows the real width. For width 200 it is 79, so 80
  // zeros are expected; 201 would run past the buffer.
  int cells = -1;   // the field's width in cells when it is not `width`
  std::vector<Keys> keys;

  // The code of the key that ended the editing: its character if it has one, as 13 for Enter, or
  // else its negated scan code. Cases that end in a refusal with no keys left expect kRunsOut
  // instead.
  int result;
  // The text goes back only after a real edit. Appending a blank with Right or having a literal
  // placed is no change, so those cases expect nullptr, while Esc on "abc" expects "", a copied
  // terminator. Copying comes before the check for a gap in a number, so a refused ending can
  // still leave "1 2" here.
  const char* buffer;  // the text copied to the caller; nullptr: nothing copied
  // Runs at least one dot past the field, so that a character written behind the last cell shows.
  // Password cells appear as X: typing "a!" under "PPPP" is expected as "XX  .".
  const char* shows;   // row kRow from the field's first cell (the rest of the row shows '.')
  // Text that fills the field leaves the cursor on the last cell, not behind it: 2 after "abc" in
  // width 3. The next character replaces that cell, so "abcd" ends as "abd"; Left goes to cell 1,
  // and Backspace erases the c.
  int cursor;          // the cursor's column counted from the field's first cell
  // Refused keys sound; keys that are merely ignored do not, such as Del inside a fixed layout.
  // With beep_sw 0 refusals are silent too, and the count must be 0.
  int tones;
};

// Thrown by the turn watch when getline goes round without taking a key.
struct LoopWithoutInput {};
// Throwing is the way out of the editor's loop: if this returned, control would go back into
// getline and the round would go on.
[[noreturn]] void loop_without_input() { throw LoopWithoutInput{}; }

class GetlineCase : public PcTest, public ::testing::WithParamInterface<EditCase> {};

// The steps before the call build the expected state and those after it compare it, so a case
// needs no code of its own, only a row in a table.
TEST_P(GetlineCase, EndsWithTheExpectedTextScreenCursorAndTones) {
  const EditCase& c = GetParam();
  // The dots are painted from column 0 and make the cells on both sides of the field recognizable.
  curlocat(kRow, 0);
  wrtch(pc::kMaxCols, '.');
  // getline takes no position and starts its field where the cursor stands, so this has to follow
  // the painting.
  curlocat(kRow, c.col);

  std::array<char, kBufSize> buf;
  // Sentinels first, then the text over them, so that each byte behind the starting text has a
  // known value.
  buf.fill(kSentinel);
  std::strcpy(buf.data(), c.start);
  // Taken before the call, so it holds the starting text, its terminator and the sentinels behind
  // them; the next two lines apply the changes getline is allowed to make.
  std::array<char, kBufSize> expected = buf;
  // A nonzero start mode clears the real width and one byte more. "abc" in width 5 becomes six
  // zeros, and the sentinels begin at index 6.
  if (c.startmode != 0) std::memset(expected.data(), 0, (c.cells < 0 ? c.width : c.cells) + 1);
  // Comes after the clearing, as it does in the editor, and covers only the text and its
  // terminator. With "abcdef" edited to "xbc" in width 3, the bytes expected are x, b, c, 0, e, f,
  // 0, so the old e and f must survive.
  if (c.buffer != nullptr) std::memcpy(expected.data(), c.buffer, std::strlen(c.buffer) + 1);

  // The script is queued whole before the call, because getline returns only when the editing ends
  // or is cut short.
  for (const Keys& k : c.keys)
    for (std::uint16_t w : k.words) host.press(w);
  // Stays as it is when OutOfKeys interrupts the assignment below, which is how the body tells
  // that the editor was still waiting for a key.
  int result = kRunsOut;
  // Has to be in place before getline is called. It checks each turn of the editor's loop and
  // calls the function above when one made no progress.
  TurnWatch watch(host, loop_without_input);
  try {
    // The order differs from that of the struct: exitkey, tmode and tmpl come last here. Most
    // neighbours are plain integers, so two swapped arguments would still compile.
    result = getline(c.width, buf.data(), c.startmode, c.beep_sw, c.autoexit_sw, c.upper_sw,
                     c.exitkey, c.tmode, c.tmpl);
  } catch (const pc::OutOfKeys&) {
  } catch (const LoopWithoutInput&) {
    // FAIL also leaves the test body. The checks below would only add noise, since the buffer and
    // the screen stopped in the middle of an edit.
    FAIL() << "the editor went round without taking a key, with " << host.keys_left() << " left";
  }

  EXPECT_EQ(result, c.result);
  // Together with the return code this pins down which key ended the call: Enter refused once and
  // accepted later gives 13 both times, but an early ending would leave keys behind.
  EXPECT_EQ(host.keys_left(), 0u) << "the editing ended before the last key";
  // Repeats part of the next check on purpose of a readable message: it prints the two texts,
  // where the array comparison reports only that they differ.
  EXPECT_EQ(std::string(buf.data()), std::string(expected.data()));
  // Compares all 100 bytes, so it also covers old text behind the new terminator and the sentinels
  // behind the field.
  EXPECT_TRUE(buf == expected) << "the caller's buffer was written outside the copied text";
  EXPECT_EQ(text_at(kRow, c.col, static_cast<int>(std::strlen(c.shows))), c.shows);
  // The cells to the left of the field must still be dots. For a field in column 0 both strings
  // are empty.
  EXPECT_EQ(text_at(kRow, 0, c.col), std::string(static_cast<std::size_t>(c.col), '.'));
  EXPECT_EQ(cursor_row(), kRow);
  // The column in a row counts from the field's first cell, so it does not depend on where the
  // field starts: column 10 and cursor 2 mean screen column 12.
  EXPECT_EQ(cursor_col(), c.col + c.cursor);
  EXPECT_EQ(static_cast<int>(host.tones.size()), c.tones);
  for (const auto& tone : host.tones) EXPECT_EQ(tone.hz, 500u);
}

using namespace bios;

// Starting modes and the required field.
INSTANTIATE_TEST_SUITE_P(
    Start, GetlineCase,
    ::testing::Values(
        EditCase{.name = "ModeOneEmptiesTheBuffer", .width = 5, .start = "abc", .startmode = 1,
                 .keys = {kEnter}, .result = 13, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 0},
        EditCase{.name = "ModeZeroShowsTheText", .width = 5, .start = "abc",
                 .keys = {kEnter}, .result = 13, .buffer = nullptr, .shows = "abc  .", .cursor = 0, .tones = 0},
        EditCase{.name = "TypingOverwrites", .width = 5, .start = "abc",
                 .keys = {"x", kEnter}, .result = 13, .buffer = "xbc", .shows = "xbc  .", .cursor = 1, .tones = 0},
        EditCase{.name = "RequiredFieldRefusesEveryFixedExitKeyWhileEmpty", .width = 5, .start = "abc",
                 .startmode = 2, .exitkey = '+',
                 .keys = {kEnter, kLineFeed, kTab, kShiftTab, kUp, kDown, kPgUp, kPgDn, kCtrlHome, kCtrlEnd, "+"},
                 .result = '+', .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 10},
        EditCase{.name = "RequiredFieldEndsOnceItHoldsText", .width = 5, .start = "", .startmode = 2,
                 .keys = {kEnter, "a", kEnter}, .result = 13, .buffer = "a", .shows = "a    .", .cursor = 1, .tones = 1},
        EditCase{.name = "RequiredFieldEndsOnAnExtendedExtraExitKey", .width = 5, .start = "", .startmode = 2,
                 .exitkey = -59, .keys = {kF1}, .result = -59, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 0}),
    CaseName());

// A full field with the edit position behind it: every kind of key.
INSTANTIATE_TEST_SUITE_P(
    Parked, GetlineCase,
    ::testing::Values(
        EditCase{.name = "FullFieldStaysOnTheLastCell", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kEnter}, .result = 13, .buffer = "abc", .shows = "abc.", .cursor = 2, .tones = 0},
        EditCase{.name = "CharacterReplacesTheLast", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abcd", kEnter}, .result = 13, .buffer = "abd", .shows = "abd.", .cursor = 2, .tones = 0},
        EditCase{.name = "InsRightEndCtrlRightAreRefused", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kIns, kRight, kEnd, kCtrlRight, "d", kEnter},
                 .result = 13, .buffer = "abd", .shows = "abd.", .cursor = 2, .tones = 4},
        EditCase{.name = "LeftGoesToTheSecondCell", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kLeft, kEnter}, .result = 13, .buffer = "abc", .shows = "abc.", .cursor = 1, .tones = 0},
        EditCase{.name = "LeftThenTypingOverwritesTheMiddle", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kLeft, "x", kEnter}, .result = 13, .buffer = "axc", .shows = "axc.", .cursor = 2, .tones = 0},
        EditCase{.name = "BackspaceErasesTheLast", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kBackspace, kEnter}, .result = 13, .buffer = "ab", .shows = "ab .", .cursor = 2, .tones = 0},
        EditCase{.name = "DelErasesTheLast", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kDel, kEnter}, .result = 13, .buffer = "ab", .shows = "ab .", .cursor = 2, .tones = 0},
        EditCase{.name = "HomeGoesToTheFirstCell", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kHome, "x", kEnter}, .result = 13, .buffer = "xbc", .shows = "xbc.", .cursor = 1, .tones = 0},
        EditCase{.name = "EscEmptiesTheField", .width = 3, .start = "", .startmode = 1,
                 .keys = {"abc", kEsc, kEnter}, .result = 13, .buffer = "", .shows = "   .", .cursor = 0, .tones = 0},
        EditCase{.name = "CtrlLeftGoesToTheWordStart", .width = 5, .start = "ab cd",
                 .keys = {kEnd, kCtrlLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab cd.", .cursor = 3, .tones = 0},
        EditCase{.name = "ExtraExitKeyEnds", .width = 3, .start = "abc", .exitkey = '+',
                 .keys = {kEnd, "+"}, .result = '+', .buffer = nullptr, .shows = "abc.", .cursor = 2, .tones = 0},
        EditCase{.name = "ExtendedExtraExitKeyIsRefused", .width = 3, .start = "abc", .exitkey = -59,
                 .keys = {kEnd, kF1, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc.", .cursor = 2, .tones = 1},
        EditCase{.name = "CharacterRefusedByTheTemplateLeavesTheLastCell", .width = 3, .start = "123",
                 .tmode = 3, .tmpl = "999", .keys = {kEnd, "a", kBackspace, kEnter},
                 .result = 13, .buffer = "13", .shows = "13 .", .cursor = 1, .tones = 1},
        EditCase{.name = "FreeModeCtrlRightActsFromTheLastCell", .width = 3, .start = "abc", .tmode = -1,
                 .keys = {kEnd, kCtrlRight, kBackspace, kEnter},
                 .result = 13, .buffer = "ac", .shows = "ac .", .cursor = 1, .tones = 0},
        EditCase{.name = "FreeModeInsIsRefusedOnTheLastCell", .width = 3, .start = "abc", .tmode = -1,
                 .keys = {kEnd, kIns, kBackspace, kEnter},
                 .result = 13, .buffer = "ac", .shows = "ac .", .cursor = 1, .tones = 1},
        EditCase{.name = "FreeModeRightIsRefusedAndParksAgain", .width = 3, .start = "abc", .tmode = -1,
                 .keys = {kEnd, kRight, kBackspace, kEnter},
                 .result = 13, .buffer = "ab", .shows = "ab .", .cursor = 2, .tones = 1},
        EditCase{.name = "FreeModeEndParksAgain", .width = 3, .start = "abc", .tmode = -1,
                 .keys = {kEnd, kEnd, kBackspace, kEnter},
                 .result = 13, .buffer = "ab", .shows = "ab .", .cursor = 2, .tones = 0},
        EditCase{.name = "FreeModeExtendedKeyReplacesTheLast", .width = 3, .start = "abc", .tmode = -1,
                 .keys = {kEnd, kF1, kEnter}, .result = 13, .buffer = "ab\xC5", .shows = "ab\xC5.", .cursor = 2, .tones = 0}),
    CaseName());

// Moving and erasing within the text.
INSTANTIATE_TEST_SUITE_P(
    Edit, GetlineCase,
    ::testing::Values(
        EditCase{.name = "BackspaceClosesUp", .width = 5, .start = "abc",
                 .keys = {kRight, kRight, kBackspace, kEnter}, .result = 13, .buffer = "ac", .shows = "ac   .", .cursor = 1, .tones = 0},
        EditCase{.name = "DelClosesUp", .width = 5, .start = "abc",
                 .keys = {kRight, kRight, kDel, kEnter}, .result = 13, .buffer = "ab", .shows = "ab   .", .cursor = 2, .tones = 0},
        EditCase{.name = "InsOpensABlank", .width = 5, .start = "abc",
                 .keys = {kRight, kRight, kIns, kEnter}, .result = 13, .buffer = "ab c", .shows = "ab c .", .cursor = 2, .tones = 0},
        EditCase{.name = "FixedLayoutIgnoresBackspaceDelIns", .width = 5, .start = "abc", .tmode = 1, .tmpl = "XXXXX",
                 .keys = {kRight, kRight, kBackspace, kDel, kIns, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc  .", .cursor = 2, .tones = 0},
        EditCase{.name = "InsIntoAFullFieldIsRefused", .width = 3, .start = "abc",
                 .keys = {kIns, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc.", .cursor = 0, .tones = 1},
        EditCase{.name = "DelAtTheEndIsRefused", .width = 5, .start = "ab",
                 .keys = {kEnd, kDel, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab   .", .cursor = 2, .tones = 1},
        EditCase{.name = "RightAppendsABlankWithoutAChange", .width = 5, .start = "ab",
                 .keys = {kEnd, kRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab   .", .cursor = 3, .tones = 0},
        EditCase{.name = "TheAppendedBlankIsPartOfTheText", .width = 5, .start = "ab",
                 .keys = {kEnd, kRight, "x", kEnter}, .result = 13, .buffer = "ab x", .shows = "ab x .", .cursor = 4, .tones = 0},
        EditCase{.name = "RightAtTheEndOfATemplateTextIsRefused", .width = 5, .start = "ab", .tmode = 3, .tmpl = "XXXXX",
                 .keys = {kEnd, kRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab   .", .cursor = 2, .tones = 1},
        EditCase{.name = "RightOnTheLastCellSoundsAndParks", .width = 3, .start = "", .startmode = 1,
                 .keys = {"ab", kRight, kEnter}, .result = 13, .buffer = "ab ", .shows = "ab .", .cursor = 2, .tones = 1},
        EditCase{.name = "RightOnTheLastCellLeavesItToBeReplaced", .width = 3, .start = "", .startmode = 1,
                 .keys = {"ab", kRight, "x", kEnter}, .result = 13, .buffer = "abx", .shows = "abx.", .cursor = 2, .tones = 1},
        EditCase{.name = "RightBeforeTheLastCellParks", .width = 3, .start = "abc",
                 .keys = {kRight, kRight, "x", kEnter}, .result = 13, .buffer = "abx", .shows = "abx.", .cursor = 2, .tones = 0},
        EditCase{.name = "BackspaceOnAnEmptyTextIsRefused", .width = 5, .start = "", .startmode = 1,
                 .keys = {kBackspace, kEnter}, .result = 13, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 1},
        EditCase{.name = "BackspaceAtTheFirstCellIsRefused", .width = 5, .start = "abc",
                 .keys = {kBackspace, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc  .", .cursor = 0, .tones = 1},
        EditCase{.name = "LeftAtTheFirstCellIsRefused", .width = 5, .start = "abc",
                 .keys = {kLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc  .", .cursor = 0, .tones = 1},
        EditCase{.name = "RefusalsAreSilentWithoutBeepSw", .width = 5, .start = "", .startmode = 1, .beep_sw = 0,
                 .keys = {kBackspace, kLeft, kDel, kF1, kEnter}, .result = 13, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 0},
        EditCase{.name = "HomeFromTheEnd", .width = 5, .start = "abc",
                 .keys = {kEnd, kHome, "x", kEnter}, .result = 13, .buffer = "xbc", .shows = "xbc  .", .cursor = 1, .tones = 0},
        EditCase{.name = "CtrlRightStopsAfterTheSeparator", .width = 8, .start = "ab  cd",
                 .keys = {kCtrlRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab  cd  .", .cursor = 3, .tones = 0},
        EditCase{.name = "CtrlRightMovesOneCellOnASeparator", .width = 8, .start = "ab  cd",
                 .keys = {kCtrlRight, kCtrlRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab  cd  .", .cursor = 4, .tones = 0},
        EditCase{.name = "CtrlRightOnTheLastCharacterDoesNothing", .width = 8, .start = "ab  cd",
                 .keys = {kEnd, kLeft, kCtrlRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab  cd  .", .cursor = 5, .tones = 0},
        EditCase{.name = "CtrlLeftGoesToTheWordStart", .width = 8, .start = "ab cd",
                 .keys = {kEnd, kCtrlLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab cd   .", .cursor = 3, .tones = 0},
        EditCase{.name = "CtrlLeftGoesToThePreviousWord", .width = 8, .start = "ab cd",
                 .keys = {kEnd, kCtrlLeft, kCtrlLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab cd   .", .cursor = 0, .tones = 0},
        EditCase{.name = "CtrlLeftOverLeadingBlanks", .width = 8, .start = "  ab",
                 .keys = {kRight, kRight, kCtrlLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "  ab    .", .cursor = 0, .tones = 0},
        EditCase{.name = "CtrlLeftAtTheFirstCellIsSilent", .width = 5, .start = "ab",
                 .keys = {kCtrlLeft, kEnter}, .result = 13, .buffer = nullptr, .shows = "ab   .", .cursor = 0, .tones = 0},
        EditCase{.name = "EscBlanksTheText", .width = 5, .start = "abc",
                 .keys = {kEnd, kEsc, kEnter}, .result = 13, .buffer = "", .shows = "     .", .cursor = 0, .tones = 0},
        EditCase{.name = "EscFromTheFirstCellBlanksTheText", .width = 5, .start = "abc",
                 .keys = {kEsc, kEnter}, .result = 13, .buffer = "", .shows = "     .", .cursor = 0, .tones = 0},
        EditCase{.name = "EscThenTypingStartsAfresh", .width = 5, .start = "abc",
                 .keys = {kEnd, kEsc, "x", kEnter}, .result = 13, .buffer = "x", .shows = "x    .", .cursor = 1, .tones = 0},
        EditCase{.name = "AutoexitReturnsTheFillingCharacter", .width = 2, .start = "", .startmode = 1, .autoexit_sw = 1,
                 .keys = {"ab"}, .result = 'b', .buffer = "ab", .shows = "ab.", .cursor = 1, .tones = 0},
        EditCase{.name = "ExtraExitKeyIsNotStored", .width = 5, .start = "", .startmode = 1, .exitkey = '+',
                 .keys = {"a+"}, .result = '+', .buffer = "a", .shows = "a    .", .cursor = 1, .tones = 0},
        EditCase{.name = "FreeModeStoresTheLowByte", .width = 5, .start = "", .startmode = 1, .tmode = -1,
                 .keys = {kF1, kEnter}, .result = 13, .buffer = "\xC5", .shows = "\xC5    .", .cursor = 1, .tones = 0},
        EditCase{.name = "ModeZeroStores127", .width = 5, .start = "", .startmode = 1,
                 .keys = {"\x7f", kEnter}, .result = 13, .buffer = "\x7f", .shows = "\x7f    .", .cursor = 1, .tones = 0},
        EditCase{.name = "ModeZeroRefusesCodesAbove127AndExtendedKeys", .width = 5, .start = "", .startmode = 1,
                 .keys = {"\xe9", kF1, kEnter}, .result = 13, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 2},
        EditCase{.name = "NegativeModeIsFreeTextWithoutATemplate", .width = 5, .start = "", .startmode = 1, .tmode = -5,
                 .keys = {"\x7f", kF1, kEnter}, .result = 13, .buffer = "\x7f", .shows = "\x7f    .", .cursor = 1, .tones = 1},
        EditCase{.name = "WordsTake127AndEndAtCodesAbove127", .width = 8, .start = "a\x7f\xe9" "b",
                 .keys = {kCtrlRight, kEnter}, .result = 13, .buffer = nullptr, .shows = "a\x7f\xe9" "b    .", .cursor = 3, .tones = 0}),
    CaseName());

// Templates: class letters, literals and the numeric mode.
INSTANTIATE_TEST_SUITE_P(
    Template, GetlineCase,
    ::testing::Values(
        EditCase{.name = "LiteralShowsFromTheStart", .width = 5, .start = "", .startmode = 1, .tmode = 1, .tmpl = "99/99",
                 .keys = {kEnter}, .result = 13, .buffer = nullptr, .shows = "  /  .", .cursor = 0, .tones = 0},
        EditCase{.name = "LiteralIsPlacedByTheEditor", .width = 5, .start = "", .startmode = 1, .tmode = 1, .tmpl = "99/99",
                 .keys = {"1234", kEnter}, .result = 13, .buffer = "12/34", .shows = "12/34.", .cursor = 4, .tones = 0},
        EditCase{.name = "BackspaceTakesTheLiteralWithTheDigit", .width = 5, .start = "", .startmode = 1, .tmode = 1,
                 .tmpl = "99/99", .keys = {"12", kBackspace, kEnter}, .result = 13, .buffer = "1", .shows = "1 /  .", .cursor = 1, .tones = 0},
        EditCase{.name = "LeftSkipsTheLiteral", .width = 5, .start = "", .startmode = 1, .tmode = 1, .tmpl = "99/99",
                 .keys = {"12", kLeft, kEnter}, .result = 13, .buffer = "12/", .shows = "12/  .", .cursor = 1, .tones = 0},
        EditCase{.name = "TypingAfterLeftPlacesTheLiteralAgain", .width = 5, .start = "", .startmode = 1, .tmode = 1,
                 .tmpl = "99/99", .keys = {"12", kLeft, "5", kEnter}, .result = 13, .buffer = "15/", .shows = "15/  .", .cursor = 3, .tones = 0},
        EditCase{.name = "EscLeavesLiteralsBehindTheText", .width = 5, .start = "", .startmode = 1, .tmode = 1, .tmpl = "99/99",
                 .keys = {"1", kEsc, kEnter}, .result = 13, .buffer = "", .shows = "  /  .", .cursor = 0, .tones = 0},
        EditCase{.name = "RightPassesOverALiteralCell", .width = 4, .start = "", .startmode = 1, .tmode = 3, .tmpl = "9/99",
                 .keys = {"123", kHome, kDel, kRight, kEnter}, .result = 13, .buffer = "/23", .shows = "/23 .", .cursor = 2, .tones = 0},
        EditCase{.name = "ParkedLeftSkipsTheLiteral", .width = 3, .start = "", .startmode = 1, .tmode = 3, .tmpl = "9/9",
                 .keys = {"12", kLeft, kEnter}, .result = 13, .buffer = "1/2", .shows = "1/2.", .cursor = 0, .tones = 0},
        EditCase{.name = "ParkedDelSkipsTheLiteral", .width = 3, .start = "", .startmode = 1, .tmode = 3, .tmpl = "99/",
                 .keys = {"12", kDel, kEnter}, .result = 13, .buffer = "1/", .shows = "1/ .", .cursor = 1, .tones = 0},
        EditCase{.name = "ParkedCharacterOnALiteralCellBecomesTheLiteral", .width = 3, .start = "", .startmode = 1,
                 .tmode = 3, .tmpl = "99/", .keys = {"125", kEnter}, .result = 13, .buffer = "12/", .shows = "12/.", .cursor = 2, .tones = 0},
        EditCase{.name = "ParkedBackspaceTakesTheTrailingLiteral", .width = 3, .start = "", .startmode = 1,
                 .tmode = 3, .tmpl = "99/", .keys = {"12", kBackspace, kEnter}, .result = 13, .buffer = "1", .shows = "1 /.", .cursor = 1, .tones = 0},
        EditCase{.name = "PlacingALiteralIsNoChange", .width = 4, .start = "", .startmode = 1, .tmode = 1, .tmpl = "(99)",
                 .keys = {kEnter}, .result = 13, .buffer = nullptr, .shows = "(  ).", .cursor = 1, .tones = 0},
        EditCase{.name = "EscPlacesALeadingLiteralAgain", .width = 4, .start = "", .startmode = 1, .tmode = 1, .tmpl = "(99)",
                 .keys = {"12", kEsc, kEnter}, .result = 13, .buffer = "(", .shows = "(   .", .cursor = 1, .tones = 0},
        EditCase{.name = "AutoexitOnAPlacedLiteral", .width = 4, .start = "", .startmode = 1, .tmode = 1, .tmpl = "(99)",
                 .autoexit_sw = 1, .keys = {"12"}, .result = ')', .buffer = "(12)", .shows = "(12).", .cursor = 3, .tones = 0},
        EditCase{.name = "LowerCaseXIsALiteral", .width = 3, .start = "", .startmode = 1, .tmode = 3, .tmpl = "9x9",
                 .keys = {"12", kEnter}, .result = 13, .buffer = "1x2", .shows = "1x2.", .cursor = 2, .tones = 0},
        EditCase{.name = "NumericFirstCellTakesADigitOrMinus", .width = 4, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "X999", .keys = {"a", " ", "-", "-", kEnter}, .result = 13, .buffer = "-", .shows = "-   .", .cursor = 1, .tones = 3},
        EditCase{.name = "NumericGapRefusesTheEndingAfterCopying", .width = 4, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "X999", .keys = {"12", kHome, kRight, kIns, kEnter},
                 .result = kRunsOut, .buffer = "1 2", .shows = "1 2 .", .cursor = 1, .tones = 1},
        EditCase{.name = "NumericGapRefusesEveryEnding", .width = 4, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "X999", .exitkey = '+', .keys = {"12", kHome, kRight, kIns, kTab, "+", kDel, kEnter},
                 .result = 13, .buffer = "12", .shows = "12  .", .cursor = 1, .tones = 2},
        EditCase{.name = "NumericLeadingBlankEnds", .width = 4, .start = "", .startmode = 1, .tmode = 2, .tmpl = "X999",
                 .keys = {"12", kHome, kIns, kEnter}, .result = 13, .buffer = " 12", .shows = " 12 .", .cursor = 0, .tones = 0},
        EditCase{.name = "UpperCaseLetterCells", .width = 3, .start = "", .startmode = 1, .tmode = 1, .tmpl = "AAA",
                 .upper_sw = 1, .keys = {"q5", kEnter}, .result = 13, .buffer = "Q", .shows = "Q  .", .cursor = 1, .tones = 1},
        EditCase{.name = "LetterCellsRefuseCodesAbove127", .width = 3, .start = "", .startmode = 1, .tmode = 3, .tmpl = "AAA",
                 .keys = {"\xe9", kEnter}, .result = 13, .buffer = nullptr, .shows = "   .", .cursor = 0, .tones = 1},
        EditCase{.name = "PasswordCellsShowX", .width = 4, .start = "", .startmode = 1, .tmode = 3, .tmpl = "PPPP",
                 .keys = {"a!", kEnter}, .result = 13, .buffer = "a!", .shows = "XX  .", .cursor = 2, .tones = 0},
        EditCase{.name = "OnlyPasswordCellsShowX", .width = 3, .start = "", .startmode = 1, .tmode = 3, .tmpl = "XPX",
                 .keys = {"abc", kEnter}, .result = 13, .buffer = "abc", .shows = "aXc.", .cursor = 2, .tones = 0},
        EditCase{.name = "PasswordRedrawsShowX", .width = 4, .start = "abcd", .tmode = 3, .tmpl = "PPPP",
                 .keys = {kDel, kIns, kEnd, kBackspace, kHome, kRight, kCtrlRight, kEnter},
                 .result = 13, .buffer = " bc", .shows = "XXX .", .cursor = 3, .tones = 0},
        EditCase{.name = "ExtraExitKeyUnderARefusingTemplate", .width = 3, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "999", .exitkey = '+', .keys = {"1+"}, .result = '+', .buffer = "1", .shows = "1  .", .cursor = 1, .tones = 0},
        EditCase{.name = "PlacedLiteralThatIsTheExitKeyEnds", .width = 3, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "99-", .exitkey = '-', .keys = {"12"}, .result = '-', .buffer = "12", .shows = "12-.", .cursor = 2, .tones = 0},
        EditCase{.name = "PlacedExitKeyRefusedByTheGapGoesIntoTheText", .width = 3, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "9 -", .exitkey = '-', .keys = {"1"}, .result = kRunsOut, .buffer = "1 ", .shows = "1 -.", .cursor = 2, .tones = 1},
        EditCase{.name = "TextCellsRefuse127", .width = 5, .start = "", .startmode = 1, .tmode = 3, .tmpl = "XXXXX",
                 .keys = {"\x7f", kEnter}, .result = 13, .buffer = nullptr, .shows = "     .", .cursor = 0, .tones = 1}),
    CaseName());

// Calls outside the caller's part stay within the working copy and the buffer.
INSTANTIATE_TEST_SUITE_P(
    Limits, GetlineCase,
    ::testing::Values(
        EditCase{.name = "TemplateLongerThanTheWidthIsCut", .width = 2, .start = "", .startmode = 1, .tmode = 1,
                 .tmpl = "99/", .autoexit_sw = 1, .keys = {"12"}, .result = '2', .buffer = "12", .shows = "12.", .cursor = 1, .tones = 0},
        EditCase{.name = "WidthLongerThanTheTemplateIsCut", .width = 5, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "99", .cells = 2, .keys = {"123", kEnter}, .result = 13, .buffer = "13", .shows = "13...", .cursor = 1, .tones = 0},
        EditCase{.name = "LongStartingTextIsCutAndKept", .width = 3, .start = "abcdef",
                 .keys = {kEnd, kEnter}, .result = 13, .buffer = nullptr, .shows = "abc.", .cursor = 2, .tones = 0},
        EditCase{.name = "LongStartingTextIsCopiedCutWhenEdited", .width = 3, .start = "abcdef",
                 .keys = {"x", kEnter}, .result = 13, .buffer = "xbc", .shows = "xbc.", .cursor = 1, .tones = 0},
        EditCase{.name = "WidthAbove79IsHeldTo79", .width = 200, .start = "", .startmode = 1, .autoexit_sw = 1,
                 .col = 0, .cells = 79, .keys = {std::string(79, 'x').c_str()}, .result = 'x',
                 .buffer = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                 .shows = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
                 .cursor = 78, .tones = 0},
        EditCase{.name = "ZeroWidthTakesNothing", .width = 0, .start = "abc", .startmode = 1,
                 .keys = {"a", kLeft, kEsc, kBackspace, kEnter}, .result = 13, .buffer = nullptr, .shows = "....", .cursor = 0, .tones = 4},
        EditCase{.name = "NegativeWidthEndsOnTheExtraExitKey", .width = -3, .start = "abc", .startmode = 1,
                 .exitkey = '+', .cells = 0, .keys = {"a+"}, .result = '+', .buffer = nullptr, .shows = "....", .cursor = 0, .tones = 1},
        EditCase{.name = "EmptyTemplateIsAFieldOfNoCells", .width = 5, .start = "abc", .startmode = 2, .tmode = 3,
                 .tmpl = "", .exitkey = '+', .cells = 0, .keys = {kEnter, "a", "+"}, .result = '+', .buffer = nullptr, .shows = "....", .cursor = 0, .tones = 2}),
    CaseName());

// Templates that a caller of the program itself never passes: every literal
// still enters the text as a character, so that the editor never goes round
// without taking a key.
INSTANTIATE_TEST_SUITE_P(
    AnyTemplate, GetlineCase,
    ::testing::Values(
        EditCase{.name = "NumericTemplateStartingWithALiteral", .width = 4, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "(999", .keys = {"12", kEnter}, .result = 13, .buffer = "(12", .shows = "(12 .", .cursor = 3, .tones = 0},
        EditCase{.name = "NumericLiteralFirstAfterEsc", .width = 3, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "$99", .keys = {"1", kEsc, "2", kEnter}, .result = 13, .buffer = "$2", .shows = "$2 .", .cursor = 2, .tones = 0},
        EditCase{.name = "ControlCodeLiteral", .width = 3, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "9\x01" "9", .keys = {"12", kEnter}, .result = 13, .buffer = "1\x01" "2", .shows = "1\x01" "2.", .cursor = 2, .tones = 0},
        EditCase{.name = "LiteralAbove127", .width = 3, .start = "", .startmode = 1, .tmode = 1,
                 .tmpl = "9\xB3" "9", .keys = {"12", kEnter}, .result = 13, .buffer = "1\xB3" "2", .shows = "1\xB3" "2.", .cursor = 2, .tones = 0},
        EditCase{.name = "LiteralWithTheBackspaceCode", .width = 3, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "\b99", .keys = {"1", kEnter}, .result = 13, .buffer = "\b1", .shows = "\b1 .", .cursor = 2, .tones = 0},
        EditCase{.name = "LiteralWithTheEscCode", .width = 3, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "\x1b" "99", .keys = {"1", kEnter}, .result = 13, .buffer = "\x1b" "1", .shows = "\x1b" "1 .", .cursor = 2, .tones = 0},
        EditCase{.name = "LiteralWithTheEnterCodeInARequiredField", .width = 3, .start = "", .startmode = 2, .tmode = 3,
                 .tmpl = "\r99", .keys = {"1", kEnter}, .result = 13, .buffer = "\r1", .shows = "\r1 .", .cursor = 2, .tones = 0},
        EditCase{.name = "LiteralWithTheTabCodeDoesNotEnd", .width = 3, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "\t99", .keys = {"1", kEnter}, .result = 13, .buffer = "\t1", .shows = "\t1 .", .cursor = 2, .tones = 0},
        EditCase{.name = "KeyTypedOntoALiteralAbove127BecomesIt", .width = 1, .start = "", .startmode = 1, .tmode = 3,
                 .tmpl = "\xB3", .keys = {"x", kEnter}, .result = 13, .buffer = nullptr, .shows = "\xB3.", .cursor = 0, .tones = 0},
        EditCase{.name = "PlacedExitKeyRefusedByTheGapAbove127", .width = 3, .start = "", .startmode = 1, .tmode = 2,
                 .tmpl = "9 \xB3", .exitkey = 0xB3, .keys = {"1", kEnter},
                 .result = kRunsOut, .buffer = "1 \xB3", .shows = "1 \xB3.", .cursor = 2, .tones = 2}),
    CaseName());

// Each BIOS word with the code getline returns for it: the character for Enter, line feed and Tab,
// the negated scan code for the rest. RequiredFieldRefusesEveryFixedExitKeyWhileEmpty lists the
// same ten keys and expects ten tones, so a change here belongs there too.
constexpr std::pair<std::uint16_t, int> kFixedExitKeys[] = {
    {kEnter, 13}, {kLineFeed, 10}, {kTab, 9},      {kShiftTab, -15}, {kUp, -72},
    {kDown, -80}, {kPgUp, -73},    {kPgDn, -81},   {kCtrlHome, -119}, {kCtrlEnd, -117}};

using GetlineTest = PcTest;

// The tables rely on this watch to stop an endless loop, so it is tried on turns made by hand. A
// turn is accepted if its number has grown since the previous one or if a key was read in between.
TEST_F(GetlineTest, TurnWatchReportsATurnThatNeitherTookAKeyNorMovedOn) {
  TurnWatch watch(host, loop_without_input);
  host.type("ab");
  // The first turn has none before it to be compared with, so it passes without a key having been
  // read.
  getline_turn(0);
  getline_turn(1);  // moved on
  // Takes just one of the two typed keys. An ASSERT, because the next turn repeats the number 1
  // and is accepted only on the strength of this key.
  ASSERT_EQ(host.read_keys(-1).size(), 1u);
  getline_turn(1);  // took a key
  // The same number again, and the key read above has already been counted for the turn before, so
  // this one made no progress.
  EXPECT_THROW(getline_turn(1), LoopWithoutInput);
  // Going back from 1 to 0 without a key is no progress either, so a loop that swings between two
  // numbers is caught as well.
  EXPECT_THROW(getline_turn(0), LoopWithoutInput);
}

// Each key is tried in two states, because getline has to recognize it both inside the text and
// when a full field holds the cursor on its last cell.
TEST_F(GetlineTest, EveryFixedExitKeyEndsFreeOrParked) {
  for (auto [word, code] : kFixedExitKeys) {
    char buf[8] = "abc";
    // The call before left the cursor elsewhere, and the field starts at the cursor, so both calls
    // in a pass set it again.
    curlocat(kRow, 10);
    host.press(word);
    // Width 5 leaves two cells free behind "abc", and the cursor is still on the first cell when
    // the key comes, so it must stay in column 10.
    EXPECT_EQ(getline(5, buf, 0, 1, 0, 0, 0, 0, nullptr), code);
    EXPECT_EQ(cursor_col(), 10);

    curlocat(kRow, 10);
    // With "abc" in width 3, End moves behind the last character, and the cursor is held on the
    // last cell: column 10 + 2 = 12.
    host.press(kEnd);
    host.press(word);
    EXPECT_EQ(getline(3, buf, 0, 1, 0, 0, 0, 0, nullptr), code);
    EXPECT_EQ(cursor_col(), 12);
    // Nothing was typed in either call, so the text must come through unchanged, and the same
    // buffer can serve both.
    EXPECT_STREQ(buf, "abc");
  }
  // Counted over all twenty calls: an exit key that is accepted makes no sound, and neither does
  // End.
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(GetlineTest, EachCallStartsFromAZeroedWorkingCopy) {
  char first[8] = "";
  host.type("abcde\r");
  // Fills the five cells of the working copy so that the second call has something to trip over.
  // ASSERTs, since the rest proves nothing if this call went wrong.
  ASSERT_EQ(getline(5, first, 1, 1, 0, 0, 0, 0, nullptr), 13);
  ASSERT_STREQ(first, "abcde");

  // The copy takes the text and its terminator from the working copy, so a
  // leftover of the first call would show up behind the shorter text.
  char second[8] = "ab";
  // The first call ended with the cursor on its last cell; without this the second field would
  // start there.
  curlocat(kRow, 0);
  host.type("x\r");
  // Start mode 0 loads "ab", and x replaces the a. The edit makes getline copy the text back,
  // which is what brings a leftover to light.
  EXPECT_EQ(getline(5, second, 0, 1, 0, 0, 0, 0, nullptr), 13);
  // With the c, d and e of the first call still in the working copy, the result would be "xbcde".
  EXPECT_STREQ(second, "xb");
}

TEST_F(GetlineTest, FieldStartsWhereverTheCursorStands) {
  // The last row and a column near the right edge: the field takes columns 70 to 73, so a position
  // fixed in the editor would show at once.
  curlocat(24, 70);
  char buf[8] = "";
  host.type("ab");
  // Home has to return to the field's own first cell, column 70, and not to the start of the row.
  host.press(kHome);
  host.type("\r");
  EXPECT_EQ(getline(4, buf, 1, 1, 0, 0, 0, 0, nullptr), 13);
  // The two blanks are the unused cells of the field, as its width is 4 and only two characters
  // were typed.
  EXPECT_EQ(text_at(24, 70, 4), "ab  ");
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(cursor_col(), 70);
}

// A text and the value strgap must return for it, 1 when a blank follows a character that is not
// blank and 0 otherwise.
struct GapCase {
  const char* text;
  int gap;
};

// Leading blanks do not count, so " 12" gives 0, and "  a b" gives 1 only because of the blank
// after the a. A trailing blank does count: "12 " gives 1 although nothing follows it.
TEST(Strgap, FindsABlankAfterANonBlank) {
  // Only the first entry names its type; the element type of the list is deduced from it, and the
  // bare braces after it are converted to GapCase.
  for (auto [text, gap] : {GapCase{"", 0}, {"1 2", 1}, {"12 ", 1}, {" 12", 0}, {"12", 0},
                           {"   ", 0}, {" ", 0}, {"a", 0}, {"  a b", 1}})
    EXPECT_EQ(strgap(text), gap) << "'" << text << "'";
}

}  // namespace
