// appgen --plain on lines given in the test: the same APP.TXT as the
// screens for every answer set, the reasons for refused answers, the end of
// input, a failing standard output, and nothing but text in what it writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/plain.h"
#include "platform/filecalls.h"
#include "platform/host.h"
#include "tests/support/answer_sets.h"
#include "tests/support/app_test.h"

namespace {

using answer_sets::AnswerSet;

// Lines from a list, the output kept; writes fail from the `fail_at`th on.
class ScriptedLines : public PlainLines {
 public:
  ScriptedLines(std::vector<std::string> lines, bool interactive, bool utf8 = true)
      : lines_(std::move(lines)), interactive_(interactive), charset_(utf8 ? pc::Charset() : pc::Charset::latin1()) {}

  std::optional<std::string> read_line() override {
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  bool write(std::string_view text) override {
    if (!end_at.empty() && text.find(end_at) != std::string_view::npos) throw pc::HostGone(143, false, 15);
    if (!fail_on.empty() && text.find(fail_on) != std::string_view::npos) fail_at = writes_ + 1;
    if (++writes_ >= fail_at) return false;
    out += text;
    return true;
  }
  std::string write_error() override { return "No space left on device"; }
  std::string read_error() override { return read_failure; }
  bool interactive() override { return interactive_; }
  const pc::Charset& charset() override { return charset_; }

  std::size_t lines_left() const { return lines_.size() - next_; }

  std::string out;
  int fail_at = 1 << 30;
  std::string end_at;  // a signal ends the run at the write of this text
  std::string fail_on;  // writes fail from the write of this text on
  std::string read_failure;  // why the lines ended, where it was a read error

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool interactive_;
  pc::Charset charset_;
  int writes_ = 0;
};

// Feeds the same answers to both faces of the program: as keys queued for the screens, or as lines
// for plainmain(). The screens' result then serves as the reference for the plain one.
class Plain : public AppTest {
 protected:
  // The keys of a whole run of the screens with the set's answers.
  void type_screens(const AnswerSet& set) {
    host.type("x");  // the welcome screen
    for (std::size_t p = 0; p < set.passes.size(); ++p) {
      // A set may list fewer than 15 answers. The copy is filled up with empty ones, which become
      // a bare Enter, and the set itself stays as it was.
      std::vector<std::string> answers = set.passes[p].answers;
      answers.resize(15);
      for (std::size_t i = 0; i < 15; ++i) {
        host.type(answers[i] + "\r");
        // The first screen has seven fields, answers 0 to 6, and the second eight, answers 7 to
        // 14; each then waits for a key.
        if (i == 6 || i == 14) host.type("k");  // the end of each board particulars screen
      }
      host.type(set.passes[p].hub_choice + "\r");
      // Typed only when the question comes up; otherwise these keys would be taken by the prompts
      // that follow.
      if (set.passes[p].asks_hub_name()) host.type(set.passes[p].hub_name + "\r");
      host.type("k");                                       // the HUB type screen's end
      // The last pass leaves the closing text, accepts the review and gives the key awaited after
      // the file is written. An earlier pass answers N, which leads back to the entry screens for
      // the next one.
      host.type(p + 1 == set.passes.size() ? "qyq" : "qn");  // closing text, review, the last key
    }
  }

  // Runs the plain face on the lines; its exit status.
  int run_plain(ScriptedLines& lines) {
    // A test may already have run the screens or another plain run in this process. Old characters
    // left in info would go out behind the terminators of shorter answers and change the file. The
    // -1 keeps an earlier appstatus from passing for this run's.
    std::memset(&info, 0, sizeof info);  // a program of its own, started afresh
    loop = 0;
    appstatus = -1;
    return plainmain(lines);
  }

  // True for a directory of that name as well.
  static bool has_answer_file() { return std::filesystem::exists("APP.TXT"); }
};

// Nothing but text: no byte below 32 except the line end.
void expect_only_text(const std::string& out) {
  // The cast keeps bytes from 80h up from turning negative where char is signed, so accented
  // letters pass. A tab or a carriage return does not.
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto b = static_cast<unsigned char>(out[i]);
    ASSERT_TRUE(b >= 32 || b == '\n') << "byte " << static_cast<int>(b) << " at " << i << " in:\n" << out;
  }
}

class PlainAnswerSets : public Plain, public ::testing::WithParamInterface<AnswerSet> {};

// The screens run first and their file becomes the expected value, so no record is spelled out
// here. Both kinds of plain run must then use up their lines and reproduce it byte for byte.
TEST_P(PlainAnswerSets, WriteTheAnswerFileThatTheScreensWrite) {
  const AnswerSet& set = GetParam();
  type_screens(set);
  ASSERT_EQ(appmain(), 0);
  ASSERT_EQ(host.keys_left(), 0u);
  std::string screens = answer_file();
  // The record itself has 393 bytes, but a line feed in an answer goes out as two bytes, so the
  // file can be longer.
  ASSERT_GE(screens.size(), 393u);
  // Removed so that a plain run that writes nothing cannot pass on the screens' file.
  std::filesystem::remove("APP.TXT");

  // From a file, and as a person answers at a terminal.
  for (bool interactive : {false, true}) {
    ScriptedLines lines(answer_sets::plain_lines(set), interactive);
    EXPECT_EQ(run_plain(lines), 0) << lines.out;
    EXPECT_EQ(lines.lines_left(), 0u);
    EXPECT_TRUE(answer_file() == screens) << (interactive ? "interactive" : "from a file");
    EXPECT_EQ(host.stderr_text, "");
    expect_only_text(lines.out);
    std::filesystem::remove("APP.TXT");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlainAnswerSets, ::testing::ValuesIn(answer_sets::table()),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines of a whole application with every answer empty and a Regional HUB.
std::vector<std::string> empty_application() { return answer_sets::plain_lines(answer_sets::table()[0]); }

TEST_F(Plain, AsksTheScreensQuestionsWithTheirLabelsAndMostCharacters) {
  ScriptedLines lines(answer_sets::plain_lines({"", {{{}, "2", ""}}}), false);
  ASSERT_EQ(run_plain(lines), 0);
  // Each label as its screen shows it, and the first argument of its field's entry.
  const char* questions[] = {
      "BBS Name (at most 30): ",         "Sysop Name (at most 30): ",       "Co-Sysop Name (at most 30): ",
      "BBS Address (at most 30): ",      "City (at most 25): ",             "State (at most 2): ",
      "Zipcode (at most 10): ",          "Voice Phone Number (at most 14): ", "Fax Number (at most 14): ",
      "Primary BBS Number (at most 14): ", "Modem Speed (i.e. 1200/2400/9600) (at most 15): ", "BBS Hours (at most 10): ",
      "BBS Software (at most 19): ",     "Mail Tosser (at most 19): ",      "Other NET's you ECHO (at most 55): ",
      "Please choose one (1, 2 or 3): ", "What HUB will you receive mail from (at most 30): ",
      "Is everything correct (Y/N)? "};
  std::size_t from = 0;
  for (const char* q : questions) {
    std::size_t at_q = lines.out.find(std::string("\n") + q, from);
    ASSERT_NE(at_q, std::string::npos) << q << " (in order) in:\n" << lines.out;
    from = at_q + 1;
  }
  // The screens' texts, without the decoration that a screen reader would speak.
  for (const char* text : {"QuillMesh Application Generator v1.0", "\nPlease do not use comma's in any of your entries!!",
                           "We are glad that you chose to ECHO QuillMesh.  This NET is programming", "Systems Coordinator",
                           "\n1. Regional HUB: Must have High Speed modem", "2. Local HUB", "3. Node",
                           "Again, thank you for taking the time to fill out the application.  The",
                           "file as soon as possible to your HUB and we'll get you NetStatus.", "HUB type: Local HUB",
                           "Creating APP.TXT....", "Updating APP.TXT...."})
    EXPECT_NE(lines.out.find(std::string(text) + "\n"), std::string::npos) << text << " in:\n" << lines.out;
  for (const char* noise : {"*", "-->"}) EXPECT_EQ(lines.out.find(noise), std::string::npos) << noise;
}

// Compares the labels in infofields with what the screens really displayed, so a label changed on
// one side only is noticed.
TEST_F(Plain, TheLabelsAreThoseOfTheEntryScreens) {
  host.record_screens = true;
  type_screens({"", {{{}, "3", ""}}});
  ASSERT_EQ(appmain(), 0);
  std::string shown;
  // The newline after each row keeps a label from being found across the seam of two rows.
  for (const auto& screen : host.screens)
    for (const std::string& row : screen) shown += row + "\n";
  for (const infofield& f : infofields) {
    if (std::strcmp(f.name, "HUB") == 0) continue;  // asked as "Please choose one"
    const char* label = std::strcmp(f.name, "HUBrec") == 0 ? hubquestion : f.label;
    EXPECT_NE(shown.find(std::string(label) + ": "), std::string::npos) << label;
  }
}

// A refused answer, as its reason reads, with the line that follows it in a
// person's session taken in its place.
struct Refusal {
  const char* name;
  int question;            // the line it replaces in an empty application, from 0
  std::string line;
  // Without the frame around it: from a file it stands between the line number and "; APP.TXT was
  // not written", at a terminal it gets a capital and a full stop.
  std::string reason;
  bool utf8 = true;
};

// Found by GoogleTest through the argument's type, so a failing case is printed by name.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class PlainRefusals : public Plain, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PlainRefusals, FromAFileEndTheRunWithTheLineNumberAndNothingWritten) {
  const Refusal& r = GetParam();
  std::vector<std::string> script = empty_application();
  // Replaces the answer, since input from a file gets no second try; the run ends here and the
  // later lines do not matter.
  script[static_cast<std::size_t>(r.question)] = r.line;
  ScriptedLines lines(script, false, r.utf8);
  EXPECT_EQ(run_plain(lines), 1);
  EXPECT_EQ(host.stderr_text, "appgen: line " + std::to_string(r.question + 1) + ": " + r.reason +
                                  "; APP.TXT was not written\n");
  EXPECT_FALSE(has_answer_file());
  expect_only_text(lines.out);
}

TEST_P(PlainRefusals, AtATerminalAreAskedAgainWithTheReason) {
  const Refusal& r = GetParam();
  std::vector<std::string> script = empty_application();
  // Inserts instead of replacing: the refused line is followed by the acceptable one for the same
  // question, and the run can finish.
  script.insert(script.begin() + r.question, r.line);
  ScriptedLines lines(script, true, r.utf8);
  EXPECT_EQ(run_plain(lines), 0);
  std::string reason = r.reason;
  // "the HUB type is 1, 2 or 3" becomes "The HUB type is 1, 2 or 3". toupper needs a value in the
  // range of unsigned char, hence the inner cast.
  reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  EXPECT_NE(lines.out.find(" " + reason + ".\n"), std::string::npos) << lines.out;
  EXPECT_EQ(host.stderr_text, "");
  EXPECT_EQ(answer_file().size(), 393u);
  expect_only_text(lines.out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainRefusals,
    ::testing::Values(
        Refusal{"OneBeyondTheField", 5, "ILL", "State takes at most 2 characters, and this answer has 3"},
        Refusal{"TheLongestField", 14, std::string(56, 'x'),
                "Other NET's you ECHO takes at most 55 characters, and this answer has 56"},
        Refusal{"CountedInCharactersNotBytes", 5, "\xc3\xa9\xc3\xa9\xc3\xa9",
                "State takes at most 2 characters, and this answer has 3"},
        Refusal{"ALineBeyondAnyField", 0, std::string(5000, 'x'), "BBS Name takes at most 30 characters"},
        Refusal{"NotInCodePage437", 0, "Euro \xe2\x82\xac",
                "the character U+20AC (\xe2\x82\xac) is not in code page 437, the PC's character set"},
        Refusal{"BeyondTheBasicPlane", 3, "\xf0\x9f\x98\x80",
                "the character U+1F600 (\xf0\x9f\x98\x80) is not in code page 437, the PC's character set"},
        Refusal{"LatinOneWithoutItInCodePage437", 0, "\xa4", "the character U+00A4 is not in code page 437, the PC's character set",
                false},
        Refusal{"ATab", 1, "a\tb", "the control character Tab, U+0009 cannot be part of an answer"},
        // What the terminal's line editing left in the line: never into APP.TXT.
        Refusal{"ADelByte", 1, "ab\x7f", "the control character U+007F cannot be part of an answer"},
        Refusal{"ABackspace", 1, "ab\bc", "the control character U+0008 cannot be part of an answer"},
        Refusal{"ABidirectionalControl", 0, "evil\xe2\x80\xaegnp",
                "the character U+202E (\\u202E) is not in code page 437, the PC's character set"},
        Refusal{"ACursorKeysEscape", 1, "ab\x1b[D", "the control character Escape, as a cursor key sends, U+001B cannot be part of an answer"},
        Refusal{"ABrokenUtf8Byte", 2, "ab\xff", "the line is not UTF-8 at byte 3 (0xFF)"},
        Refusal{"AnOverlongUtf8Form", 2, "\xc0\xaf", "the line is not UTF-8 at byte 1 (0xC0)"},
        Refusal{"AUtf8SurrogateHalf", 2, "x\xed\xa0\x80", "the line is not UTF-8 at byte 2 (0xED)"},
        Refusal{"AUtf8CharacterCutOff", 2, "x\xe2\x82", "the line is not UTF-8 at byte 2 (0xE2)"},
        Refusal{"AHubTypeOutOfRange", 15, "4", "the HUB type is 1, 2 or 3"},
        Refusal{"AnEmptyHubType", 15, "", "the HUB type is 1, 2 or 3"},
        Refusal{"AHubTypeWithMore", 15, "1 ", "the HUB type is 1, 2 or 3"},
        Refusal{"AReviewAnswerOtherThanYOrN", 16, "yep", "answer Y or N"},
        Refusal{"AReviewAnswerWithABlank", 16, "y ", "answer Y or N"}),
    [](const auto& info) { return std::string(info.param.name); });

// E9h is converted to 82h, the same letter in code page 437, for the file, and back to E9h for the
// review. The comma in the expected bytes is the record's delimiter, written behind the answer.
TEST_F(Plain, AFileOfLatinOneTextIsDecodedAsTheTerminalHostDecodesIt) {
  std::vector<std::string> script = empty_application();
  script[0] = "Caf\xe9";  // e acute in Latin-1
  ScriptedLines lines(script, false, false);
  ASSERT_EQ(run_plain(lines), 0);
  EXPECT_EQ(answer_file().substr(0, 6), std::string("Caf\x82,\0", 6));
  EXPECT_NE(lines.out.find("BBS Name: Caf\xe9\n"), std::string::npos);
}

// The return must go before the answer is checked: a HUB type of "1\r" would otherwise be refused,
// and an empty answer would hold a control character.
TEST_F(Plain, LinesWithTheLineEndsOfDosAreTakenWithoutTheCarriageReturn) {
  std::vector<std::string> script = empty_application();
  for (std::string& l : script) l += "\r";
  script[0] = "Night Owl\r";
  ScriptedLines lines(script, false);
  ASSERT_EQ(run_plain(lines), 0);
  // The length is given because the expected text includes the terminator: nine letters, the comma
  // and a zero byte make 11.
  EXPECT_EQ(answer_file().substr(0, 11), std::string("Night Owl,\0", 11));
}

TEST_F(Plain, GlyphsOfControlBytesAreShownAsTheirCharactersNeverAsTheBytes) {
  std::vector<std::string> script = empty_application();
  script[0] = "\xe2\x98\xba\xe2\x97\x99";  // the smiling face and the inverse circle: bytes 01h and 0Ah
  for (bool utf8 : {true, false}) {
    if (!utf8) script[0] = "ok";  // Latin-1 has no way to type them; the review shows "?"
    ScriptedLines lines(script, false, utf8);
    ASSERT_EQ(run_plain(lines), 0);
    if (utf8) {
      EXPECT_EQ(answer_file().substr(0, 5), std::string("\x01\r\n,\0", 5));
      EXPECT_NE(lines.out.find("BBS Name: \xe2\x98\xba\xe2\x97\x99\n"), std::string::npos) << lines.out;
    }
    expect_only_text(lines.out);
  }
  EXPECT_EQ(plain_text("\x01\x0a\x7f\xe1", pc::Charset::latin1()), "???\xdf");
}

TEST_F(Plain, TheEndOfInputBeforeTheLastAnswerWritesNothing) {
  std::vector<std::string> whole = answer_sets::plain_lines(answer_sets::table()[3]);  // two passes
  // Cuts the input at each possible point, from no line at all to everything but the final Y, so
  // the end also falls inside the second pass.
  for (std::size_t keep = 0; keep < whole.size(); ++keep) {
    for (bool interactive : {false, true}) {
      // The host's error text grows from run to run; without this the exact comparison would see
      // the earlier messages too.
      host.stderr_text.clear();
      ScriptedLines lines({whole.begin(), whole.begin() + static_cast<long>(keep)}, interactive);
      EXPECT_EQ(run_plain(lines), 1) << keep << " lines";
      EXPECT_EQ(host.stderr_text,
                "appgen: end of input before the application was complete; APP.TXT was not written\n");
      EXPECT_FALSE(has_answer_file()) << keep << " lines";
    }
  }
}

TEST_F(Plain, AReadErrorIsToldAsOneWithItsReasonAndWritesNothing) {
  std::vector<std::string> script = empty_application();
  script.resize(3);
  ScriptedLines lines(script, true);
  lines.read_failure = "Input/output error";
  EXPECT_EQ(run_plain(lines), 1);
  EXPECT_EQ(host.stderr_text, "appgen: read error: Input/output error; APP.TXT was not written\n");
  EXPECT_FALSE(has_answer_file());
}

TEST_F(Plain, AStandardOutputThatFailsEndsTheRunWithAWriteError) {
  // The welcome text, a question, the review and the last lines after the file is open.
  ScriptedLines probe(empty_application(), false);
  // Shows that the script is complete when nothing fails, so the failures below come from the
  // writes alone.
  ASSERT_EQ(run_plain(probe), 0);
  std::filesystem::remove("APP.TXT");
  // The run must make at least 60 writes. If its output shrinks below that, the last case no
  // longer fails a write, the status is 0 and this test breaks; the number then has to be lowered.
  for (int fail_at : {1, 20, 60}) {
    host.stderr_text.clear();
    ScriptedLines lines(empty_application(), false);
    lines.fail_at = fail_at;
    EXPECT_EQ(run_plain(lines), 1);
    EXPECT_EQ(host.stderr_text, "appgen: write error: No space left on device\n");
    EXPECT_FALSE(has_answer_file()) << "failing write " << fail_at;
  }
}

// Standard output breaks as "Creating APP.TXT" goes out, with APP.TXT open:
// the status and the message tell what became of APP.TXT. Replaced through
// a temporary file it is kept as it was; written in place (the folder takes
// no new file) its old text is gone already, and the answers go in.
TEST_F(Plain, AStandardOutputThatBreaksAsAppTxtIsCreatedSaysWhatBecameOfIt) {
  for (bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "through a temporary file");
    host.stderr_text.clear();
    { std::ofstream("APP.TXT") << "an earlier application"; }
    struct Swapped {
      dos::FileCalls system = dos::filecalls;
      ~Swapped() { dos::filecalls = system; }
    } swapped;
    if (in_place) dos::filecalls.create = [](const char*, const dos::OldFile&, int*) { return EACCES; };
    ScriptedLines lines(empty_application(), false);
    lines.fail_on = "Creating APP.TXT";
    EXPECT_EQ(run_plain(lines), 1);
    EXPECT_EQ(host.stderr_text, std::string("appgen: write error: No space left on device; APP.TXT was ") +
                                    (in_place ? "written all the same\n" : "not written\n"));
    EXPECT_EQ(answer_file(), in_place ? record() : "an earlier application");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // no temporary file left
  }
}

// The review takes Y and N in either case, as the screen does, and the words
// yes and no in any case; N asks every question again.
TEST_F(Plain, TheReviewTakesYAndNInEitherCaseAndTheWordsTheyStandFor) {
  for (const char* answer : {"y", "Y", "yes", "YES", "Yes", "n", "N", "no", "NO", "nO"}) {
    SCOPED_TRACE(answer);
    const bool again = std::tolower(static_cast<unsigned char>(answer[0])) == 'n';
    std::vector<std::string> script = empty_application();
    script[0] = "First";
    script.back() = answer;
    std::vector<std::string> second = empty_application();
    second[0] = "Second";
    script.insert(script.end(), second.begin(), second.end());
    ScriptedLines lines(script, false);
    ASSERT_EQ(run_plain(lines), 0);
    EXPECT_EQ(answer_file().substr(0, 7), again ? std::string("Second,") : std::string("First,\0", 7));
    EXPECT_EQ(lines.lines_left(), again ? 0u : second.size());
    std::filesystem::remove("APP.TXT");
  }
}

// A UTF-8 file that a Windows editor saved starts with a byte order mark,
// which is no part of the first answer, in whatever encoding the lines are read.
TEST_F(Plain, AByteOrderMarkAtTheStartIsSkipped) {
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Latin-1");
    std::vector<std::string> script = empty_application();
    script[0] = "\xef\xbb\xbfNight Owl";
    ScriptedLines lines(script, false, utf8);
    ASSERT_EQ(run_plain(lines), 0);
    EXPECT_EQ(answer_file().substr(0, 11), std::string("Night Owl,\0", 11));
    std::filesystem::remove("APP.TXT");
  }
}

TEST_F(Plain, ASignalWhileAppTxtIsOpenEndsTheRunOnlyOnceItIsWritten) {
  ScriptedLines lines(answer_sets::plain_lines(answer_sets::table()[1]), false);
  // The exception leaves write() at the line announcing the file, in the middle of the writing
  // step. It must still come out of plainmain(), but only after the file is finished.
  lines.end_at = "Creating APP.TXT";
  EXPECT_THROW(run_plain(lines), pc::HostGone);
  // run_plain() set this to -1, so 0 proves that the writing step reached its end despite the
  // exception.
  EXPECT_EQ(appstatus, 0);
  EXPECT_EQ(answer_file().size(), 393u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // no temporary file left
}

TEST_F(Plain, AnAnswerFileThatCannotBeWrittenGetsTheScreensMessageAndStatus) {
  std::filesystem::create_directory("APP.TXT");
  // The last key typed here stays in the queue, as no key is awaited when the file cannot be
  // opened. The plain run reads lines, not keys, and is not disturbed by it.
  type_screens(answer_sets::table()[0]);
  ASSERT_EQ(appmain(), 1);
  std::string screens_message = host.stderr_text;
  ASSERT_NE(screens_message.find("Error opening file APP.TXT\nappgen: APP.TXT: "), std::string::npos);
  host.stderr_text.clear();
  ScriptedLines lines(empty_application(), false);
  EXPECT_EQ(run_plain(lines), 1);
  EXPECT_EQ(host.stderr_text, screens_message);
  // The announcement belongs after a successful open, so a refused file must not be preceded by
  // it.
  EXPECT_EQ(lines.out.find("Creating APP.TXT"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("APP.TXT"));
}

// The argument of next() tells whether the input has ended. With false, an unfinished piece is
// held back because more may follow; with true it is handed out as the last line.
TEST(LineSplitter, CutsLinesKeepsALastOneWithoutItsEndAndBoundsALongOne) {
  LineSplitter s;
  s.take("one\ntw");
  EXPECT_EQ(s.next(false), "one");
  EXPECT_EQ(s.next(false), std::nullopt);  // "tw" may go on
  s.take("o\n\nthree");
  EXPECT_EQ(s.next(false), "two");
  // Two line ends in a row give an empty line, which must stay distinct from having no line to
  // give.
  EXPECT_EQ(s.next(false), "");
  EXPECT_EQ(s.next(true), "three");
  EXPECT_EQ(s.next(true), std::nullopt);
  s.take(std::string(100000, 'x'));
  s.take("\nafter\n");
  // Only kMaxLine + 1 characters are kept, one more than the limit, so the reader can still tell
  // that the line was too long. The rest up to its line end is dropped, and "after" arrives whole.
  EXPECT_EQ(s.next(false), std::string(kMaxLine + 1, 'x'));
  EXPECT_EQ(s.next(false), "after");
}

}  // namespace
