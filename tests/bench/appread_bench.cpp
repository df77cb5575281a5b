// appread over many answer files against cat of the same files, in each
// format, and over ZIP archives of many entries and one that inflates to a
// GiB. Each run is a child process with its output on /dev/null; what is
// measured is the child's: its wall time and its peak resident memory.
//
// BM_AppreadOverFiles/<format>/<files> runs cat and appread in turn in every
// iteration and reports appread's time, with counters cat_ratio (appread's
// time over cat's, goal at most 1.3), rss_mib (goal under 8, and the same
// for 1 file as for 10,000), cat_ms and cat_rss_mib.
// BM_AppreadOverArchive/<entries> (1 to 100,000 entries b<i>/APP.TXT) runs
// `unzip -p` and appread over the archive in turn and reports appread's time,
// with counters unzip_ratio (goal at most 1.2 for 100,000 entries), rss_mib,
// unzip_ms and unzip_rss_mib. BM_AppreadOverZipBomb (an entry of a GiB)
// and BM_AppreadOverOverlappingZipBomb (10,000 entries over one MiB) report
// time and rss_mib.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "appread/appread.h"
#include "tests/support/overlapping_zip.h"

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

// Zeros, as many as asked, for an entry that inflates far beyond any answer file.
struct zeros {
  zip_uint64_t size, left;
};
zip_int64_t zero_source(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* z = static_cast<zeros*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN: z->left = z->size; return 0;
    case ZIP_SOURCE_READ: {
      zip_uint64_t n = std::min(len, z->left);
      std::memset(data, 0, n);
      z->left -= n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = z->size;
      st->valid |= ZIP_STAT_SIZE;
      return sizeof *st;
    }
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_FREE: delete z; return 0;
    default: return 0;
  }
}

// The files the benchmarks read, made once in a temporary directory that goes at the end.
struct uploads {
  std::filesystem::path dir;
  std::vector<std::string> files;  // 10,000 answer files
  std::map<int, std::string> archives;  // by their number of entries
  std::string bomb, overlap;

  uploads() {
    std::string name = (std::filesystem::temp_directory_path() / "appread-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    dir = name;
    const std::string record = answer_file();
    for (int i = 0; i < 10000; ++i) {
      files.push_back((dir / ("APP" + std::to_string(i) + ".TXT")).string());
      save(files.back(), record);
    }
    for (int entries : {1, 1000, 10000, 100000})
      archives[entries] = zipup(("entries" + std::to_string(entries) + ".zip").c_str(), record, entries, 0);
    bomb = zipup("bomb.zip", record, 1, zip_uint64_t{1} << 30);
    overlap = (dir / "overlap.zip").string();
    save(overlap, overlapping_zip("APP.TXT", std::string(1 << 20, '\0'), 10000));
  }
  ~uploads() { std::filesystem::remove_all(dir); }

  static void save(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
  }

  // An archive of count entries b<i>/APP.TXT, after one of inflate zeros where that is not 0.
  std::string zipup(const char* name, const std::string& record, int count, zip_uint64_t inflate) {
    std::string path = (dir / name).string();
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) std::abort();
    if (inflate != 0) {
      zip_source_t* source = zip_source_function(zip, zero_source, new zeros{inflate, 0});
      if (source == nullptr || zip_file_add(zip, "APP.TXT", source, 0) < 0) std::abort();
    }
    for (int i = 0; i < count; ++i) {
      zip_source_t* source = zip_source_buffer(zip, record.data(), record.size(), 0);
      std::string entry = "b";
      entry += std::to_string(i);  // appended, not concatenated: GCC 12 warns falsely of an overlap
      entry += "/APP.TXT";
      if (source == nullptr || zip_file_add(zip, entry.c_str(), source, 0) < 0) std::abort();
    }
    if (zip_close(zip) != 0) std::abort();
    return path;
  }
};

const uploads& made() {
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
  const uploads& u = made();
  auto count = static_cast<std::size_t>(state.range(1));
  std::vector<std::string> cat{"cat"};
  std::vector<std::string> appread{APPREAD_PATH, "--format", kFormats[state.range(0)]};
  cat.insert(cat.end(), u.files.begin(), u.files.begin() + static_cast<std::ptrdiff_t>(count));
  appread.insert(appread.end(), u.files.begin(), u.files.begin() + static_cast<std::ptrdiff_t>(count));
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
  const std::string& archive = made().archives.at(static_cast<int>(state.range(0)));
  double unzip_seconds = 0, appread_seconds = 0, rss = 0, unzip_rss = 0;
  for (auto _ : state) {
    run u = measure({"unzip", "-p", archive});
    run a = measure({APPREAD_PATH, "--format", "csv", archive});
    state.SetIterationTime(a.seconds);
    unzip_seconds += u.seconds;
    appread_seconds += a.seconds;
    rss = std::max(rss, a.rss_mib);
    unzip_rss = std::max(unzip_rss, u.rss_mib);
  }
  state.counters["unzip_ratio"] = appread_seconds / unzip_seconds;
  state.counters["unzip_ms"] = 1000 * unzip_seconds / static_cast<double>(state.iterations());
  state.counters["rss_mib"] = rss;
  state.counters["unzip_rss_mib"] = unzip_rss;
}
BENCHMARK(BM_AppreadOverArchive)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("entries")
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An entry of a GiB of zeros (a MiB deflated) before an answer file: read no further than an answer file holds.
void BM_AppreadOverZipBomb(benchmark::State& state) { report(state, {APPREAD_PATH, made().bomb}); }
BENCHMARK(BM_AppreadOverZipBomb)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 entries listed over one MiB of data: 10 GiB to a reader that reads every entry whole.
void BM_AppreadOverOverlappingZipBomb(benchmark::State& state) { report(state, {APPREAD_PATH, made().overlap}); }
BENCHMARK(BM_AppreadOverOverlappingZipBomb)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
