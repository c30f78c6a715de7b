// Process-against-process timing: each run starts the program with
// posix_spawn, its output to /dev/null, and waits for it; runs of the two
// programs alternate so that both meet the same load, and the median of
// each is taken. Cold runs first drop the data files (and sqlite3's
// database) from the page cache with posix_fadvise(POSIX_FADV_DONTNEED).
#include "search_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "run_program.h"

namespace tq::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kNonStopGoal = 2.0;  // sqlite3 / tqfind
constexpr double kOneStopGoal = 5.0;

void Evict(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

void EvictAll(const ProcessSetup& setup) {
  std::error_code ec;
  for (fs::directory_iterator it(setup.dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) {
      Evict(it->path());
    }
  }
  Evict(setup.peerDb);
}

// Microseconds from spawn to exit; negative when the program failed.
double TimeRun(const std::vector<std::string>& args) {
  const ProgramRun run =
      RunProgram(args, {{STDOUT_FILENO, "/dev/null", O_WRONLY}, {STDIN_FILENO, "/dev/null", O_RDONLY}});
  return run.status == 0 ? run.seconds * 1e6 : -1;
}

struct Timing {
  double tqfind = 0, sqlite = 0;
};

// The median time of the program that does nothing, warm.
double FloorTime(const ProcessSetup& setup) {
  std::vector<double> times;
  times.reserve(4 * static_cast<std::size_t>(setup.runs));
  for (int run = 0; run < 4 * setup.runs; ++run) {
    times.push_back(TimeRun({setup.floor.string()}));
  }
  return Median(times);
}

Timing Measure(const ProcessSetup& setup, const ProcessQuery& q, bool cold) {
  std::vector<std::string> tqfind = {setup.tqfind.string(), "--data", setup.dataDir.string()};
  tqfind.insert(tqfind.end(), q.tqfindArgs.begin(), q.tqfindArgs.end());
  const std::vector<std::string> sqlite = {setup.sqlite3.string(), "-readonly", setup.peerDb.string(), q.sql};
  std::vector<double> a, b;
  for (int run = 0; run < setup.runs; ++run) {
    // Which one goes first alternates too.
    for (int turn = 0; turn < 2; ++turn) {
      const bool tqfindTurn = (run + turn) % 2 == 0;
      if (cold) {
        EvictAll(setup);
      }
      const double t = TimeRun(tqfindTurn ? tqfind : sqlite);
      if (t < 0) {
        std::fprintf(stderr, "%s: %s failed\n", q.name.c_str(), tqfindTurn ? "tqfind" : "sqlite3");
        std::exit(1);
      }
      (tqfindTurn ? a : b).push_back(t);
    }
  }
  return {Median(a), Median(b)};
}

}  // namespace

fs::path FindSqlite3() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    fs::path candidate = fs::path(std::string(rest.substr(0, colon))) / "sqlite3";
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

bool RunProcessTable(const ProcessSetup& setup, const std::vector<ProcessQuery>& queries) {
  std::printf(
      "\nProcess against process on %s: tqfind and sqlite3 started for each run, median of %d "
      "interleaved runs; cold: data files and the peer database evicted with "
      "posix_fadvise(POSIX_FADV_DONTNEED) before each run.\n",
      setup.dataDir.string().c_str(), setup.runs);
  std::printf("goals: sqlite3/tqfind >= %.0f on non-stops, >= %.0f on one-stops, warm and cold\n",
              kNonStopGoal, kOneStopGoal);
  const double floor = FloorTime(setup);
  std::printf(
      "floor: a program that does nothing, started the same way: %.0f us; a goal whose time\n"
      "(sqlite3's over the ratio) is below it cannot be met by any program (\"BELOW FLOOR\")\n",
      floor);
  std::printf("%-22s %10s %10s %7s %10s %10s %7s  %s\n", "query (us)", "tqfind", "sqlite3", "ratio",
              "tqfind-c", "sqlite3-c", "ratio-c", "goals");
  bool allMet = true;
  for (const ProcessQuery& q : queries) {
    const Timing warm = Measure(setup, q, false);
    const Timing cold = Measure(setup, q, true);
    const double goal = q.oneStop ? kOneStopGoal : kNonStopGoal;
    const double warmRatio = warm.sqlite / warm.tqfind;
    const double coldRatio = cold.sqlite / cold.tqfind;
    const bool met = warmRatio >= goal && coldRatio >= goal;
    const bool belowFloor = std::min(warm.sqlite, cold.sqlite) / goal < floor;
    allMet = allMet && met;
    std::printf("%-22s %10.0f %10.0f %7.2f %10.0f %10.0f %7.2f  %s\n", q.name.c_str(), warm.tqfind,
                warm.sqlite, warmRatio, cold.tqfind, cold.sqlite, coldRatio,
                met ? "met" : (belowFloor ? "MISSED (BELOW FLOOR)" : "MISSED"));
  }
  return allMet;
}

}  // namespace tq::bench
