// appread over many answer files against cat of the same files, in each
// format, and over ZIP archives against `unzip -p`, and over hostile ones.
// Each run is a child process with its output on /dev/null; what is
// measured is the child's: its wall time and its peak resident memory.
//
// BM_AppreadOverFiles/<format>/<files> runs cat and appread in turn in every
// iteration and reports appread's time, with counters cat_ratio (appread's
// time over cat's, goal at most 1.3), rss_mib (goal under 8, and the same
// for 1 file as for 10,000), cat_ms and cat_rss_mib.
// BM_AppreadOverArchive/<format>/<entries> (1 to 1,000,000 entries
// b<i>/APP.TXT of a 393-byte record, deflated) runs `unzip -p` and appread
// over the archive in turn and reports appread's time, with counters
// unzip_ratio (goal at most 1.0, aim 0.8, at 100,000 and 1,000,000 entries),
// rss_mib (goal at most 16 at 1,000,000), unzip_ms and unzip_rss_mib.
// BM_AppreadOverZipBomb (an entry of a GiB), BM_AppreadOverOverlappingZipBomb
// (10,000 entries over one MiB) and BM_AppreadOverLyingDirectory/<lie> (an
// archive of 1,000,000 entries whose end records claim one more; a zip64 end
// record that claims 2^40 entries; one that claims a central directory
// larger than the file) report time and rss_mib (goal: each lie refused
// within 2 s, in the memory of an honest archive).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "appread/appread.h"
#include "tests/support/overlapping_zip.h"
#include "tests/support/zip_writer.h"

namespace {

// A record as appgen writes it for a Node: every answer with its delimiter and terminator.
std::string answer_file() {
  const char* answers[kFields] = {"Quill BBS",    "Ann Sysop",    "Bob Cosysop",  "1 Main St", "Springfield",
                                  "IL",           "62701",        "217-555-0100", "217-555-0101",
                                  "217-555-0102", "14400",        "24 hours",     "Wildcat",   "FrontDoor",
                                  "FidoNet, QuillMesh", "Quill Central", "Node"};
  std::string record(kRecordSize, '\0');
  for (std::size_t i = 0; i < kFields; ++i) {
    std::string text = std::string(answers[i]) + (infofields[i].delimited ? "," : "");
    record.replace(infofields[i].offset, text.size(), text);
  }
  return record;
}

// A deflated entry of size zeros (a MiB deflated for a GiB), made a piece at a time.
zipwriter::member zeros(const std::string& name, std::uint64_t size) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string piece(1 << 20, '\0'), packed, out(1 << 16, '\0');
  uLong sum = crc32(0, nullptr, 0);
  for (std::uint64_t left = size;;) {
    if (z.avail_in == 0 && left > 0) {
      auto n = static_cast<uInt>(std::min<std::uint64_t>(left, piece.size()));
      z.next_in = reinterpret_cast<Bytef*>(piece.data());
      z.avail_in = n;
      sum = crc32(sum, z.next_in, n);
      left -= n;
    }
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    packed.append(out.data(), out.size() - z.avail_out);
    if (status == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  zipwriter::member m = zipwriter::entry(name, "");
  m.packed = packed;
  m.crc = static_cast<std::uint32_t>(sum);
  m.size = static_cast<std::uint32_t>(size);
  return m;
}

// b<i>/APP.TXT, made of characters: GCC 12 warns falsely of an overlap in
// strings put together of the number's.
std::string numbered(int i) {
  char name[32] = "b";
  char* end = std::to_chars(name + 1, name + 20, i).ptr;
  std::memcpy(end, "/APP.TXT", 9);
  return name;
}

// The files the benchmarks read, each made at its first use in a temporary
// directory that goes at the end.
struct uploads {
  std::filesystem::path dir;
  std::vector<std::string> answer_files;
  std::map<std::string, std::string> made;  // the paths, by their names

  uploads() {
    std::string name = (std::filesystem::temp_directory_path() / "appread-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    dir = name;
  }
  ~uploads() { std::filesystem::remove_all(dir); }

  // 10,000 answer files.
  const std::vector<std::string>& files() {
    if (!answer_files.empty()) return answer_files;
    const std::string record = answer_file();
    for (int i = 0; i < 10000; ++i) {
      answer_files.push_back((dir / ("APP" + std::to_string(i) + ".TXT")).string());
      save(answer_files.back(), record);
    }
    return answer_files;
  }

  // The file named, written by write where it is not there yet.
  const std::string& file(const std::string& name, const std::function<void(std::ostream&)>& write) {
    auto at = made.find(name);
    if (at != made.end()) return at->second;
    std::string path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    write(out);
    if (!out) std::abort();
    return made[name] = path;
  }

  // count entries b<i>/APP.TXT of the record, the end records claiming claimed entries.
  static void entries(std::ostream& out, int count, std::uint64_t claimed) {
    const std::string record = answer_file();
    zipwriter::member m = zipwriter::entry("", record);
    m.packed = zipwriter::deflated(record);  // deflated once: every entry is alike
    m.crc = zipwriter::crc(record);
    zipwriter::writer zip(out);
    for (int i = 0; i < count; ++i) {
      m.name = numbered(i);
      zip.add(m);
    }
    zip.claimed_entries = claimed;
    zip.finish();
  }

  const std::string& archive(int count) {
    return file("entries" + std::to_string(count) + ".zip", [&](std::ostream& out) { entries(out, count, count); });
  }

  // An entry of a GiB of zeros, then an answer file.
  const std::string& bomb() {
    return file("bomb.zip", [](std::ostream& out) {
      out << zipwriter::archive({zeros("APP.TXT", std::uint64_t{1} << 30), zipwriter::entry("b/APP.TXT", answer_file())});
    });
  }

  const std::string& overlap() {
    return file("overlap.zip",
                [](std::ostream& out) { out << overlapping_zip("APP.TXT", std::string(1 << 20, '\0'), 10000); });
  }

  // An archive whose end records lie, as BM_AppreadOverLyingDirectory numbers the lies.
  const std::string& lying(int lie) {
    return file("lie" + std::to_string(lie) + ".zip", [lie](std::ostream& out) {
      if (lie == 0) return entries(out, 1000000, 1000001);
      std::ostringstream zip64;  // 1,000 entries, with the zip64 end records they do not need
      zipwriter::writer small(zip64);
      const std::string record = answer_file();
      for (int i = 0; i < 1000; ++i) small.add(zipwriter::entry(numbered(i), record));
      small.finish(true);
      std::string zip = zip64.str();
      // The zip64 end record begins 56 + 20 + 22 bytes before the end: its
      // count of entries at 32, the central directory's size at 40.
      std::string claim;
      zipwriter::put(claim, lie == 1 ? std::uint64_t{1} << 40 : std::uint64_t{1} << 50, 8);
      zip.replace(zip.size() - 98 + (lie == 1 ? 32 : 40), 8, claim);
      out << zip;
    });
  }

  static void save(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
  }
};

uploads& made() {
  static uploads u;
  return u;
}

struct run {
  double seconds;
  double rss_mib;
};

// VmHWM of /proc/<pid>/status: the peak resident memory of the program in
// the process now, not counting what the process held before its exec.
double peak_mib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return -1;
}

// The program with its arguments, output and messages to /dev/null. It is
// traced only to be stopped as it exits, while its memory can still be read:
// the peak that wait4 reports would count the benchmark's own, from before the exec.
run measure(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);  // stopped at the exec
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  double rss = -1;
  while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) rss = peak_mib(pid);
    int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    ::ptrace(PTRACE_CONT, pid, nullptr, signal);
  }
  auto stop = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) std::abort();
  return {std::chrono::duration<double>(stop - start).count(), rss};
}

const char* const kFormats[] = {"text", "csv", "json"};

void BM_AppreadOverFiles(benchmark::State& state) {
  const std::vector<std::string>& files = made().files();
  auto count = static_cast<std::size_t>(state.range(1));
  std::vector<std::string> cat{"cat"};
  std::vector<std::string> appread{APPREAD_PATH, "--format", kFormats[state.range(0)]};
  cat.insert(cat.end(), files.begin(), files.begin() + static_cast<std::ptrdiff_t>(count));
  appread.insert(appread.end(), files.begin(), files.begin() + static_cast<std::ptrdiff_t>(count));
  double cat_seconds = 0, appread_seconds = 0, rss = 0, cat_rss = 0;
  for (auto _ : state) {
    run c = measure(cat);
    run a = measure(appread);
    state.SetIterationTime(a.seconds);
    cat_seconds += c.seconds;
    appread_seconds += a.seconds;
    rss = std::max(rss, a.rss_mib);
    cat_rss = std::max(cat_rss, c.rss_mib);
  }
  state.SetLabel(kFormats[state.range(0)]);
  state.counters["cat_ratio"] = appread_seconds / cat_seconds;
  state.counters["cat_ms"] = 1000 * cat_seconds / static_cast<double>(state.iterations());
  state.counters["rss_mib"] = rss;
  state.counters["cat_rss_mib"] = cat_rss;
}
BENCHMARK(BM_AppreadOverFiles)
    ->ArgsProduct({{0, 1, 2}, {1, 10000}})
    ->ArgNames({"format", "files"})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void report(benchmark::State& state, const std::vector<std::string>& args) {
  double rss = 0;
  for (auto _ : state) {
    run a = measure(args);
    state.SetIterationTime(a.seconds);
    rss = std::max(rss, a.rss_mib);
  }
  state.counters["rss_mib"] = rss;
}

void BM_AppreadOverArchive(benchmark::State& state) {
  const std::string& archive = made().archive(static_cast<int>(state.range(1)));
  double unzip_seconds = 0, appread_seconds = 0, rss = 0, unzip_rss = 0;
  for (auto _ : state) {
    run u = measure({"unzip", "-p", archive});
    run a = measure({APPREAD_PATH, "--format", kFormats[state.range(0)], archive});
    state.SetIterationTime(a.seconds);
    unzip_seconds += u.seconds;
    appread_seconds += a.seconds;
    rss = std::max(rss, a.rss_mib);
    unzip_rss = std::max(unzip_rss, u.rss_mib);
  }
  state.SetLabel(kFormats[state.range(0)]);
  state.counters["unzip_ratio"] = appread_seconds / unzip_seconds;
  state.counters["unzip_ms"] = 1000 * unzip_seconds / static_cast<double>(state.iterations());
  state.counters["rss_mib"] = rss;
  state.counters["unzip_rss_mib"] = unzip_rss;
}
BENCHMARK(BM_AppreadOverArchive)
    ->ArgsProduct({{0, 1, 2}, {1, 1000, 10000, 100000}})
    ->ArgNames({"format", "entries"})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppreadOverArchive)
    ->ArgsProduct({{0, 1, 2}, {1000000}})
    ->ArgNames({"format", "entries"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An entry of a GiB of zeros (a MiB deflated) before an answer file: read no further than an answer file holds.
void BM_AppreadOverZipBomb(benchmark::State& state) { report(state, {APPREAD_PATH, made().bomb()}); }
BENCHMARK(BM_AppreadOverZipBomb)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 entries listed over one MiB of data: 10 GiB to a reader that reads every entry whole.
void BM_AppreadOverOverlappingZipBomb(benchmark::State& state) { report(state, {APPREAD_PATH, made().overlap()}); }
BENCHMARK(BM_AppreadOverOverlappingZipBomb)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// 0: 1,000,000 entries, one more claimed; 1: 2^40 entries claimed; 2: a
// central directory of 2^50 bytes claimed.
void BM_AppreadOverLyingDirectory(benchmark::State& state) {
  report(state, {APPREAD_PATH, made().lying(static_cast<int>(state.range(0)))});
}
BENCHMARK(BM_AppreadOverLyingDirectory)
    ->DenseRange(0, 2)
    ->ArgName("lie")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
