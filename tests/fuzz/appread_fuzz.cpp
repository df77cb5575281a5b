// The reader on hostile files: either the fuzz bytes as a file of their own
// (a plain answer file or a ZIP archive, whatever they hold), or a ZIP
// archive made of fuzzed entries and claims, perhaps damaged afterwards.
// Every answer file found is shown in all three formats, under a fuzzed
// name, and each output must hold: JSON parses strictly, as an array of one object an
// application; CSV has a header and one row an application, each of every
// column, no formula's start at the front of a cell unless raw; text has one
// block an application; all of it is valid UTF-8, and no control byte but
// the line feed (and CSV's row ends) is in any of it, nor a C1 control.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "appread/appread.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/json_check.h"
#include "tests/support/zip_writer.h"

namespace {

// The file the reader reads: in memory, and named by its descriptor.
int file_fd = -1;
std::string file_path;

void save(std::string_view bytes) {
  FUZZ_CHECK(::ftruncate(file_fd, 0) == 0);
  FUZZ_CHECK(::pwrite(file_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
}

// A ZIP archive of fuzzed entries, built in memory: perhaps with a program
// in front of it (its offsets adjusted or not), zip64 end records, headers
// that claim what is not so, then damaged here and there or cut short.
std::string zipped(FuzzedDataProvider& data) {
  const char* names[] = {"APP.TXT", "app.txt", "board/App.Txt", "README"};
  std::vector<zipwriter::member> members;
  int count = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    zipwriter::member m;
    m.name = data.ConsumeBool() ? names[data.ConsumeIntegralInRange(0, 3)] : data.ConsumeRandomLengthString(24);
    m.stored = data.ConsumeBool();
    m.data = data.ConsumeRandomLengthString(2 * kLongestFile);
    if (data.ConsumeBool()) m.flags = data.ConsumeIntegral<std::uint16_t>();
    if (data.ConsumeBool()) m.size = data.ConsumeIntegral<std::uint32_t>();
    if (data.ConsumeBool()) m.packed_size = data.ConsumeIntegral<std::uint32_t>();
    if (data.ConsumeBool()) m.central_extra = data.ConsumeRandomLengthString(32);
    members.push_back(std::move(m));
  }
  const bool zip64 = data.ConsumeBool();
  const std::string prefix = data.ConsumeBool() ? data.ConsumeRandomLengthString(1024) : "";
  std::ostringstream out;
  out << prefix;
  zipwriter::writer zip(out, data.ConsumeBool() ? prefix.size() : 0);
  for (const zipwriter::member& m : members) zip.add(m);
  zip.finish(zip64, data.ConsumeRandomLengthString(32));
  std::string bytes = out.str();

  // Damage: bytes changed, or the end cut off.
  for (int i = data.ConsumeIntegralInRange(0, 4); i > 0 && !bytes.empty(); --i) {
    std::size_t at = data.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1);
    if (data.ConsumeBool())
      bytes[at] = static_cast<char>(data.ConsumeIntegral<std::uint8_t>());
    else
      bytes.resize(at);
  }
  return bytes;
}

bool control(unsigned char b) { return b < 0x20 || b == 0x7F; }

void check_text(const std::string& out, std::size_t apps) {
  std::size_t blocks = 0;
  for (std::size_t at = 0, end; at < out.size(); at = end + 1) {
    end = out.find('\n', at);
    FUZZ_CHECK(end != std::string::npos);  // every line ends
    if (out.compare(at, 22, "                File: ") == 0) ++blocks;
  }
  FUZZ_CHECK(blocks == apps);
  for (char c : out) FUZZ_CHECK(c == '\n' || !control(static_cast<unsigned char>(c)));
}

// RFC 4180: the rows and their cells; the line feed only inside a quoted
// cell, the carriage return only before the line feed that ends a row.
void check_csv(const std::string& out, std::size_t apps, bool raw) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false, was_quoted = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if (quoted) {
      if (c == '"' && i + 1 < out.size() && out[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        FUZZ_CHECK(c == '\n' || !control(static_cast<unsigned char>(c)));
        rows.back().back() += c;
      }
    } else if (c == '"') {
      FUZZ_CHECK(rows.back().back().empty() && !was_quoted);
      quoted = was_quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
      was_quoted = false;
    } else if (c == '\r') {
      FUZZ_CHECK(i + 1 < out.size() && out[++i] == '\n');
      rows.emplace_back(1);
      was_quoted = false;
    } else {
      FUZZ_CHECK(!control(static_cast<unsigned char>(c)) && !was_quoted);
      rows.back().back() += c;
    }
  }
  FUZZ_CHECK(!quoted);
  FUZZ_CHECK(rows.back() == std::vector<std::string>(1));  // the last row ended
  rows.pop_back();
  FUZZ_CHECK(rows.size() == 1 + apps);
  for (const auto& row : rows) {
    FUZZ_CHECK(row.size() == 1 + kFields);
    for (const std::string& cell : row)
      FUZZ_CHECK(raw || cell.empty() || std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos);
  }
}

void check_json(const std::string& out, std::size_t apps) {
  FUZZ_CHECK(JsonCheck::array_length(out) == static_cast<long>(apps));
  for (char c : out) FUZZ_CHECK(c == '\n' || !control(static_cast<unsigned char>(c)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  file_fd = ::memfd_create("appread_fuzz", 0);
  FUZZ_CHECK(file_fd >= 0);
  file_path = "/proc/self/fd/" + std::to_string(file_fd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string name = data.ConsumeRandomLengthString(32);
  const bool raw = data.ConsumeBool();
  if (data.ConsumeBool()) {
    save(zipped(data));
  } else {
    save(data.ConsumeRemainingBytesAsString());
  }

  listing text(format::text), csv(format::csv, raw), json(format::json);
  std::string text_out, csv_out, json_out;
  text.start(text_out);
  csv.start(csv_out);
  json.start(json_out);
  std::size_t apps = 0;
  findings to;
  to.refused = [](std::string_view, const std::string& why) { FUZZ_CHECK(!why.empty()); };
  to.answerfile = [&](const upload& u) {
    FUZZ_CHECK(u.bytes.size() <= kLongestFile);
    application app = readrecord(name + std::string(u.name), u.bytes);
    if (!app.refused.empty()) return;
    ++apps;
    text.add(app, text_out);
    csv.add(app, csv_out);
    json.add(app, json_out);
  };
  readfile(file_path, to);
  text.finish(text_out);
  csv.finish(csv_out);
  json.finish(json_out);

  check_text(text_out, apps);
  check_csv(csv_out, apps, raw);
  check_json(json_out, apps);
  for (const std::string* out : {&text_out, &csv_out, &json_out}) {
    FUZZ_CHECK(validutf8(*out) == *out);
    for (std::size_t at = out->find('\xC2'); at != std::string::npos; at = out->find('\xC2', at + 1))
      FUZZ_CHECK(static_cast<unsigned char>((*out)[at + 1]) > 0x9F);  // no C1 control
  }
  return 0;
}
