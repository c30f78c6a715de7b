// Schedule import at the largest size: the max sample exported as a
// schedule file (once, before timing) and imported by the tqdata program
// beside this one, against the bound of reading the file's bytes and
// writing the database's files. The import runs as a process of its own so
// that its peak resident memory is its alone; the counters give it beside
// the database's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/database.h"
#include "tools/sample.h"
#include "tools/ssim_files.h"
#include "tools/ssim_write.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tq::tools::SampleScale;

struct Fixture {
  fs::path dir;
  fs::path schedule;
  tq::tools::DatabaseFiles files;
  std::uint64_t scheduleBytes = 0;
  std::uint64_t databaseBytes = 0;
  std::size_t flights = 0;
};

const Fixture& Max() {
  static const Fixture fixture = [] {
    Fixture f;
    f.dir = fs::temp_directory_path() / ("tq-schedule-bench-" + std::to_string(::getpid()));
    fs::create_directories(f.dir);
    const tq::tools::Source source = tq::tools::GenerateSample({1989, SampleScale::kMax});
    const tq::data::DatabasePeriod period{12, 2, 27};
    f.files = *tq::tools::BuildDatabase(source, period).files;
    f.flights = source.flights.size();
    f.databaseBytes = tq::tools::Summarise(f.files, f.flights).bytes;
    f.schedule = f.dir / "max.ssim";
    tq::tools::ExportSummary summary;
    const auto lower = tq::tools::ByLowerName(f.files);
    tq::tools::WriteScheduleFile(
        f.schedule, [&](const auto& write) { tq::tools::WriteSchedule(lower, period, 0, write, summary); });
    f.scheduleBytes = fs::file_size(f.schedule);
    return f;
  }();
  return fixture;
}

// The tqdata program built beside this benchmark.
std::string Tqdata() { return (fs::read_symlink("/proc/self/exe").parent_path() / "tqdata").string(); }

void ReadBytesAndWriteDatabase(benchmark::State& state) {
  const Fixture& f = Max();
  std::vector<char> piece(1 << 18);
  for (auto _ : state) {
    std::FILE* in = std::fopen(f.schedule.c_str(), "rb");
    std::size_t total = 0;
    for (std::size_t n; (n = std::fread(piece.data(), 1, piece.size(), in)) > 0;) {
      total += n;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(total);
    const std::string wrong = tq::tools::WriteDatabaseDirectory(f.dir / "bound", f.files);
    if (!wrong.empty()) {
      state.SkipWithError(wrong.c_str());
    }
  }
  state.counters["schedule_MiB"] = static_cast<double>(f.scheduleBytes) / (1 << 20);
  state.counters["database_MiB"] = static_cast<double>(f.databaseBytes) / (1 << 20);
}

void ImportMaxSchedule(benchmark::State& state) {
  const Fixture& f = Max();
  const std::string program = Tqdata();
  const std::string input = f.schedule.string();
  const std::string out = (f.dir / "imported").string();
  double peakMiB = 0;
  for (auto _ : state) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("import"),
                               const_cast<char*>(input.c_str()), const_cast<char*>(out.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start tqdata");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the import failed");
      break;
    }
    peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  state.counters["flights"] = static_cast<double>(f.flights);
  state.counters["peak_rss_MiB"] = peakMiB;
  state.counters["database_MiB"] = static_cast<double>(f.databaseBytes) / (1 << 20);
}

BENCHMARK(ReadBytesAndWriteDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportMaxSchedule)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(fs::temp_directory_path() / ("tq-schedule-bench-" + std::to_string(::getpid())), ignored);
  return 0;
}
