/*
 * Scripts keys into a simulated PC, runs get_int on them and checks its return value, the number
 * stored, the cells left on the screen, the beeps and the cursor. The fixture points get_int's two
 * allocation hooks at counting functions, which write to one global record, so the tests can also
 * tell whether both working buffers went back. Three tables of cases share one test body, and two
 * separate tests cover a failed allocation and keys that run out. The record outlives a test, so
 * it has to be reset before each count.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/get_int.h"
#include "input/input.h"
#include "screen/screen.h"
#include "tests/support/pc_test.h"

namespace {

using bios::kEnter;

// The buffers get_int holds, counted through its allocation seam.
struct Buffers {
  int allocations = 0;
  int live = 0;
  int fail_at = 0;  // the allocation (1, 2, ...) that fails; 0 for none
  std::vector<std::size_t> sizes;
} buffers;

// With fail_at = 2 the first call returns a block and the second null, which leaves allocations at
// 2 but live and the number of sizes at 1.
void* counting_alloc(std::size_t count, std::size_t size) {
  ++buffers.allocations;
  if (buffers.allocations == buffers.fail_at) return nullptr;
  ++buffers.live;
  buffers.sizes.push_back(count * size);
  return std::calloc(count, size);
}

// Freeing null is allowed and gives nothing back, so it must not lower the count.
void counting_free(void* block) {
  if (block != nullptr) --buffers.live;
  std::free(block);
}

// Keys for a script: a run of typed characters, or one BIOS word.
struct Keys {
  Keys(const char* typed) {
    // The cast keeps a character above 127 from being sign-extended where char is signed.
    for (const char* c = typed; *c != '\0'; ++c) words.push_back(bios::for_char(static_cast<std::uint8_t>(*c)));
  }
  Keys(std::uint16_t word) : words{word} {}
  std::vector<std::uint16_t> words;
};

constexpr int kRow = 10;
constexpr int kCol = 20;

class IntField : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    buffers = Buffers{};
    get_int_alloc = counting_alloc;
    get_int_free = counting_free;
    // Something on the screen where the field goes, so that its blanking shows.
    curlocat(kRow, kCol);
    // Covers columns 20 to 29. The widest field in the tables has 7 cells, so the cell after it
    // still shows Z.
    wrtch(10, 'Z');
  }
  void TearDown() override {
    // The hooks are globals; left in place they would send a later test's allocations through
    // these counters.
    get_int_alloc = std::calloc;
    get_int_free = std::free;
  }

  void script(const std::vector<Keys>& keys) {
    for (const Keys& k : keys)
      for (std::uint16_t w : k.words) host.press(w);
  }
  int beeps() const {
    int n = 0;
    for (const auto& t : host.tones) n += t.hz == 500;
    return n;
  }
};

// The rows fill this by position, so a new or moved member shifts the values in all three tables.
struct IntCase {
  const char* what;
  int width, startmode;
  std::int16_t start;
  int exitkey, autoexit_sw;
  std::vector<Keys> keys;
  int result;
  std::int16_t value;
  std::string shown;  // the field's cells and the one after it, when it ends
  int beeps;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.what; }

class IntFieldCases : public IntField, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntFieldCases, ReadsTheNumberAndGivesBackBothBuffers) {
  const IntCase& c = GetParam();
  script(c.keys);
  std::int16_t value = c.start;
  EXPECT_EQ(get_int(c.width, &value, c.startmode, 1, c.exitkey, c.autoexit_sw), c.result);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(text_at(kRow, kCol, c.width + 1), c.shown);
  EXPECT_EQ(beeps(), c.beeps);
  EXPECT_EQ(host.keys_left(), 0u);
  EXPECT_EQ(cursor_row(), kRow);
  EXPECT_EQ(buffers.allocations, 2);
  EXPECT_EQ(buffers.live, 0);
  // Room for the field and a terminator: width 4 must ask for 5 bytes twice.
  EXPECT_EQ(buffers.sizes, (std::vector<std::size_t>{std::size_t(c.width) + 1, std::size_t(c.width) + 1}));
}

const std::int16_t kOld = 77;  // a value the field must not show

// In a field of one cell the next digit replaces the first, so "47" gives 7 without a beep.
// Extended keys return their negated scan code: Down is -80.
INSTANTIATE_TEST_SUITE_P(
    HubChoice, IntFieldCases,  // width 1, start blank, Enter as extra key, no auto exit
    ::testing::Values(
        IntCase{"digit", 1, 1, kOld, 13, 0, {"3", kEnter}, 13, 3, "3Z", 0},
        IntCase{"empty", 1, 1, kOld, 13, 0, {kEnter}, 13, 0, " Z", 0},
        IntCase{"minus", 1, 1, kOld, 13, 0, {"-", kEnter}, 13, 0, "-Z", 0},
        IntCase{"letter refused", 1, 1, kOld, 13, 0, {"a", "2", kEnter}, 13, 2, "2Z", 1},
        IntCase{"blank refused", 1, 1, kOld, 13, 0, {" ", kEnter}, 13, 0, " Z", 1},
        IntCase{"second digit replaces", 1, 1, kOld, 13, 0, {"47", kEnter}, 13, 7, "7Z", 0},
        IntCase{"tab ends", 1, 1, kOld, 13, 0, {"5", bios::kTab}, 9, 5, "5Z", 0},
        IntCase{"down ends empty", 1, 1, kOld, 13, 0, {bios::kDown}, -80, 0, " Z", 0},
        IntCase{"ctrl-home ends", 1, 1, kOld, 13, 0, {"2", bios::kCtrlHome}, -119, 2, "2Z", 0}));

// The old digits stay until overwritten: 42, then 7, gives 72. A number with more characters than
// cells is dropped, so -10 in width 2 starts blank and 7 gives 7.
INSTANTIATE_TEST_SUITE_P(
    StartValue, IntFieldCases,
    ::testing::Values(
        IntCase{"42 overwritten", 4, 0, 42, 0, 0, {"7", kEnter}, 13, 72, "72  Z", 0},
        IntCase{"42 kept", 4, 0, 42, 0, 0, {kEnter}, 13, 42, "42  Z", 0},
        IntCase{"-5", 3, 0, -5, 0, 0, {kEnter}, 13, -5, "-5 Z", 0},
        IntCase{"0", 1, 0, 0, 0, 0, {kEnter}, 13, 0, "0Z", 0},
        IntCase{"-32768 fits 6", 6, 0, -32768, 0, 0, {kEnter}, 13, -32768, "-32768Z", 0},
        IntCase{"Esc empties", 4, 0, 42, 0, 0, {bios::kEsc, "9", kEnter}, 13, 9, "9   Z", 0},
        IntCase{"start mode 1 ignores it", 4, 1, 42, 0, 0, {kEnter}, 13, 0, "    Z", 0},
        // too long for the field: it starts empty, the buffers stay whole
        IntCase{"123 in 2", 2, 0, 123, 0, 0, {kEnter}, 13, 0, "  Z", 0},
        IntCase{"-10 in 2", 2, 0, -10, 0, 0, {"7", kEnter}, 13, 7, "7 Z", 0},
        IntCase{"-32768 in 5", 5, 0, -32768, 0, 0, {kEnter}, 13, 0, "     Z", 0}));

// In "gap refused", Ins turns 12 into "1 2", Enter beeps, and Del restores 12. Large numbers wrap
// at 65536: 99999 - 131072 = -31073.
INSTANTIATE_TEST_SUITE_P(
    Editing, IntFieldCases,
    ::testing::Values(
        // a blank after a digit keeps the field open; Del closes the gap
        IntCase{"gap refused", 4, 1, 0, 0, 0,
                {"12", bios::kHome, bios::kRight, bios::kIns, kEnter, bios::kDel, kEnter}, 13, 12,
                "12  Z", 1},
        IntCase{"leading blank", 4, 1, 0, 0, 0, {"12", bios::kHome, bios::kIns, kEnter}, 13, 12,
                " 12 Z", 0},
        IntCase{"minus only first", 3, 1, 0, 0, 0, {"1-2", kEnter}, 13, 12, "12 Z", 1},
        IntCase{"negative", 3, 1, 0, 0, 0, {"-42", kEnter}, 13, -42, "-42Z", 0},
        IntCase{"auto exit", 2, 1, 0, 0, 1, {"42"}, 50, 42, "42Z", 0},
        IntCase{"start mode 2 needs text", 2, 2, 0, 0, 0, {kEnter, "5", kEnter}, 13, 5, "5 Z", 1},
        IntCase{"extra key ends empty", 2, 2, kOld, 43, 0, {"+"}, 43, 0, "  Z", 0},
        // the low 16 bits of the number typed
        IntCase{"32768", 5, 1, 0, 0, 0, {"32768", kEnter}, 13, -32768, "32768Z", 0},
        IntCase{"65535", 5, 1, 0, 0, 0, {"65535", kEnter}, 13, -1, "65535Z", 0},
        IntCase{"99999", 5, 1, 0, 0, 0, {"99999", kEnter}, 13, -31073, "99999Z", 0},
        IntCase{"-32769", 6, 1, 0, 0, 0, {"-32769", kEnter}, 13, 32767, "-32769Z", 0},
        IntCase{"65536 plus 5", 7, 1, 0, 0, 0, {"0065541", kEnter}, 13, 5, "0065541Z", 0}));

// No key is scripted: a key read would throw OutOfKeys and fail the test.
TEST_F(IntField, WhenABufferCannotBeHadNothingIsDrawnAndTheValueStays) {
  for (int failing : {1, 2}) {
    SCOPED_TRACE(failing);
    // SetUp runs once for the test, not for each pass, so the counts are reset here.
    buffers = Buffers{};
    buffers.fail_at = failing;
    std::int16_t value = kOld;
    EXPECT_EQ(get_int(4, &value, 0, 1, 13, 0), -1);
    EXPECT_EQ(value, kOld);
    EXPECT_EQ(text_at(kRow, kCol, 5), "ZZZZZ");
    EXPECT_EQ(cursor_row(), kRow);
    EXPECT_EQ(cursor_col(), kCol);
    // Equal to the failing call's number, so nothing more was requested after the failure; with 2,
    // the first buffer must also have been returned.
    EXPECT_EQ(buffers.allocations, failing);
    EXPECT_EQ(buffers.live, 0);
  }
}

TEST_F(IntField, BothBuffersGoBackWhenTheEditingIsCutShort) {
  script({"12"});  // then the script runs out
  std::int16_t value = kOld;
  // The exception leaves through get_int, so live reaches 0 only if both buffers are released on
  // that path too.
  EXPECT_THROW(get_int(4, &value, 1, 1, 13, 0), pc::OutOfKeys);
  EXPECT_EQ(buffers.allocations, 2);
  EXPECT_EQ(buffers.live, 0);
  EXPECT_EQ(value, kOld);
}

}  // namespace
