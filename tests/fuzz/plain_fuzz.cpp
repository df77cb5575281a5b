// appgen --plain on random input: the first byte picks a terminal or a file
// and UTF-8 or Latin-1, the rest is standard input. Whatever comes, what
// it writes holds no byte below 32 but the line end, every field of the
// record stays terminated within its width, the run ends with 0 or 1, and
// APP.TXT exists exactly when it ended with 0, as the record in text mode.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "app/plain.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Standard input from the fuzz bytes, in pieces of up to 7 bytes as reads may give them.
class FuzzLines : public PlainLines {
 public:
  FuzzLines(std::string input, bool interactive, bool utf8)
      : input_(std::move(input)), interactive_(interactive), charset_(utf8 ? pc::Charset() : pc::Charset::latin1()) {}
  std::optional<std::string> read_line() override {
    for (;;) {
      bool at_end = pos_ == input_.size();
      if (std::optional<std::string> line = lines_.next(at_end)) {
        FUZZ_CHECK(line->size() <= kMaxLine + 1);
        return line;
      }
      if (at_end) return std::nullopt;
      std::size_t n = std::min<std::size_t>(input_.size() - pos_, 1 + pos_ % 7);
      lines_.take(std::string_view(input_).substr(pos_, n));
      pos_ += n;
    }
  }
  bool write(std::string_view text) override {
    for (char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 || c == '\n');
    return true;
  }
  std::string write_error() override { return ""; }
  bool interactive() override { return interactive_; }
  const pc::Charset& charset() override { return charset_; }

 private:
  std::string input_;
  std::size_t pos_ = 0;
  bool interactive_;
  pc::Charset charset_;
  LineSplitter lines_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_dir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::filesystem::remove("APP.TXT");
  std::memset(&info, 0, sizeof info);
  loop = 0;
  appstatus = -1;
  pc::HeadlessHost host;  // standard error
  pc::reset(&host);

  FuzzLines lines(std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1), (bytes[0] & 1) != 0,
                  (bytes[0] & 2) == 0);
  int status = plainmain(lines);
  FUZZ_CHECK(status == 0 || status == 1);
  const auto* record = reinterpret_cast<const char*>(&info);
  for (const infofield& f : infofields) FUZZ_CHECK(std::memchr(record + f.offset, 0, f.width) != nullptr);

  std::ifstream in("APP.TXT", std::ios::binary);
  FUZZ_CHECK(static_cast<bool>(in) == (status == 0));
  if (!in) return 0;
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  FUZZ_CHECK(file == fuzz::in_text_mode(record, sizeof info));
  return 0;
}
