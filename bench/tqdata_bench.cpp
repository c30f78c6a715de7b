// tqdata at the largest size, as a user runs it: the max sample written out
// as a source folder (flights.csv from a dump, the repository's cities.csv,
// airlines.csv and equipment.csv beside it), then `tqdata build SRC OUT`
// and `tqdata dump OUT` as processes of their own, N times in turn. Each
// run's wall time and peak resident memory come from the process itself
// (wait4); the medians are printed with the goals met or missed: build in
// under 1 s and 150 MiB, dump in under 0.4 s. A build's time includes
// writing and syncing the database, so a busy disk shows in it; its CPU
// time (user and system) is printed beside it.
// --against PATH adds another tqdata program (an older build) to the same
// rounds, so that both meet the same load.
//
//   tqdata_bench [--runs N] [--against PATH]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBuildSeconds = 1.0;
constexpr double kBuildMiB = 150.0;
constexpr double kDumpSeconds = 0.4;

struct Run {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system: the time not spent waiting for the disk or a core
  double peakMiB = 0;
  bool ok = false;
};

using tq::bench::Median;

// Runs a program with its output to a file (or /dev/null) and its errors
// dropped; its wall time and peak memory.
Run Spawn(const std::vector<std::string>& args, const std::string& output) {
  const tq::bench::ProgramRun p = tq::bench::RunProgram(
      args, {{1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC}, {2, "/dev/null", O_WRONLY}});
  return {p.seconds, p.cpuSeconds, p.peakMiB, p.status == 0};
}

struct Program {
  std::string label;
  std::string path;
  std::vector<double> buildSeconds, buildCpu, buildMiB, dumpSeconds, dumpMiB;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<Program> programs = {
      {"tqdata", (fs::read_symlink("/proc/self/exe").parent_path() / "tqdata").string(), {}, {}, {}, {}, {}}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--against") {
      programs.push_back({std::string("against ") + argv[i + 1], argv[i + 1], {}, {}, {}, {}, {}});
    } else {
      std::fprintf(stderr, "usage: tqdata_bench [--runs N] [--against PATH]\n");
      return 2;
    }
  }
  const fs::path dir = fs::temp_directory_path() / ("tq-tqdata-bench-" + std::to_string(::getpid()));
  const fs::path src = dir / "src";
  fs::create_directories(src);
  for (const char* name : {"cities.csv", "airlines.csv", "equipment.csv"}) {
    fs::copy_file(fs::path(TQ_DATA_DIR) / name, src / name);
  }
  // The max sample's database, and its dump as the source's flights.csv:
  // made by the program, so that this process stays small (a spawned
  // program's peak memory counts the memory of the process it started from).
  const std::string sample = (dir / "sample").string();
  if (!Spawn({programs[0].path, "sample", sample, "--scale", "max", "--period", "12-02", "--year", "27"},
             "/dev/null")
           .ok ||
      !Spawn({programs[0].path, "dump", sample}, (src / "flights.csv").string()).ok) {
    std::fprintf(stderr, "tqdata_bench: cannot make the max sample with %s\n", programs[0].path.c_str());
    return 1;
  }
  std::uintmax_t databaseBytes = 0;
  for (const auto& entry : fs::directory_iterator(sample)) {
    databaseBytes += entry.file_size();
  }
  std::printf("max sample: flights.csv %.1f MiB, database %.1f MiB; %d runs each\n",
              static_cast<double>(fs::file_size(src / "flights.csv")) / (1 << 20),
              static_cast<double>(databaseBytes) / (1 << 20), runs);
  bool failed = false;
  for (int r = 0; r < runs && !failed; ++r) {
    for (Program& p : programs) {
      const std::string out = (dir / "out").string();
      const Run build =
          Spawn({p.path, "build", src.string(), out, "--period", "12-02", "--year", "27"}, "/dev/null");
      const Run dump = Spawn({p.path, "dump", out}, "/dev/null");
      if (!build.ok || !dump.ok) {
        std::fprintf(stderr, "tqdata_bench: %s failed\n", p.path.c_str());
        failed = true;
        break;
      }
      p.buildSeconds.push_back(build.seconds);
      p.buildCpu.push_back(build.cpuSeconds);
      p.buildMiB.push_back(build.peakMiB);
      p.dumpSeconds.push_back(dump.seconds);
      p.dumpMiB.push_back(dump.peakMiB);
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  if (failed) {
    return 1;
  }
  std::printf("%-40s %10s %10s %10s %10s %10s\n", "program (medians)", "build s", "build cpu", "build MiB",
              "dump s", "dump MiB");
  for (const Program& p : programs) {
    std::printf("%-40s %10.3f %10.3f %10.1f %10.3f %10.1f\n", p.label.c_str(), Median(p.buildSeconds),
                Median(p.buildCpu), Median(p.buildMiB), Median(p.dumpSeconds), Median(p.dumpMiB));
  }
  const Program& p = programs[0];
  const auto goal = [](bool met, const char* text) {
    std::printf("goal %s: %s\n", met ? "met" : "missed", text);
  };
  goal(Median(p.buildSeconds) < kBuildSeconds, "build of the max sample in under 1 s");
  goal(Median(p.buildMiB) < kBuildMiB, "build of the max sample in under 150 MiB");
  goal(Median(p.dumpSeconds) < kDumpSeconds, "dump of the max sample in under 0.4 s");
  return 0;
}
