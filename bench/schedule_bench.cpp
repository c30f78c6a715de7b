// Schedule import at the largest size: the max sample exported as a
// schedule file (once, before timing) and imported by the tqdata program
// beside this one, against the bound of reading the file's bytes and
// writing the database's files. The import runs as a process of its own so
// that its peak resident memory is its alone; the counters give it beside
// the database's size. The sample and its schedule file are made by the
// program too, so that this process stays small: a spawned program's peak
// memory counts that of the process it started from. The last lines give
// the goals met or missed: the import within 5 x the bound, its memory
// under 2 x the database's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "tools/database.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path dir;
  fs::path schedule;
  tq::tools::DatabaseFiles files;
  std::uint64_t scheduleBytes = 0;
  std::uint64_t databaseBytes = 0;
};

// The tqdata program built beside this benchmark.
std::string Tqdata() { return (fs::read_symlink("/proc/self/exe").parent_path() / "tqdata").string(); }

// Runs the program with its errors dropped; its exit status (-1 when it
// could not start) and peak resident memory.
int Spawn(const std::vector<std::string>& args, double& peakMiB) {
  const tq::bench::ProgramRun run = tq::bench::RunProgram(args, {{2, "/dev/null", O_WRONLY}});
  peakMiB = run.peakMiB;
  return run.status;
}

const Fixture& Max() {
  static const Fixture fixture = [] {
    Fixture f;
    f.dir = fs::temp_directory_path() / ("tq-schedule-bench-" + std::to_string(::getpid()));
    fs::create_directories(f.dir);
    const std::string sample = (f.dir / "sample").string();
    f.schedule = f.dir / "max.ssim";
    double ignored = 0;
    if (Spawn({Tqdata(), "sample", sample, "--scale", "max", "--period", "12-02", "--year", "27"}, ignored) !=
            0 ||
        Spawn({Tqdata(), "export", sample, f.schedule.string()}, ignored) != 0) {
      std::fprintf(stderr, "schedule_bench: cannot make the max sample's schedule file\n");
      std::exit(1);
    }
    std::string error;
    f.files = *tq::tools::ReadDatabaseDirectory(sample, error);
    for (const auto& [name, bytes] : f.files) {
      f.databaseBytes += bytes.size();
    }
    f.scheduleBytes = fs::file_size(f.schedule);
    return f;
  }();
  return fixture;
}

// What the goals are judged on: the mean time of a bound and of an
// import, and the import's peak memory.
struct Measured {
  double boundMs = 0;
  double importMs = 0;
  double importMiB = 0;
};
Measured measured;

void ReadBytesAndWriteDatabase(benchmark::State& state) {
  const Fixture& f = Max();
  std::vector<char> piece(1 << 18);
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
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
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  measured.boundMs = totalMs / static_cast<double>(state.iterations());
  state.counters["schedule_MiB"] = static_cast<double>(f.scheduleBytes) / (1 << 20);
  state.counters["database_MiB"] = static_cast<double>(f.databaseBytes) / (1 << 20);
}

void ImportMaxSchedule(benchmark::State& state) {
  const Fixture& f = Max();
  const std::vector<std::string> args = {Tqdata(), "import", f.schedule.string(),
                                         (f.dir / "imported").string()};
  double peakMiB = 0;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double runMiB = 0;
    if (Spawn(args, runMiB) != 0) {
      state.SkipWithError("the import failed");
      break;
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    peakMiB = std::max(peakMiB, runMiB);
  }
  measured.importMs = totalMs / static_cast<double>(state.iterations());
  measured.importMiB = peakMiB;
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
  if (measured.boundMs > 0 && measured.importMs > 0) {
    const double databaseMiB = static_cast<double>(Max().databaseBytes) / (1 << 20);
    const double ratio = measured.importMs / measured.boundMs;
    std::printf("import %.0f ms, bound %.0f ms: %.1f x; peak %.1f MiB against a database of %.1f MiB\n",
                measured.importMs, measured.boundMs, ratio, measured.importMiB, databaseMiB);
    std::printf("goal %s: the import within 5 x the bound\n", ratio <= 5 ? "met" : "missed");
    std::printf("goal %s: the import's memory under 2 x the database's size\n",
                measured.importMiB < 2 * databaseMiB ? "met" : "missed");
  }
  std::error_code ignored;
  fs::remove_all(fs::temp_directory_path() / ("tq-schedule-bench-" + std::to_string(::getpid())), ignored);
  return 0;
}
