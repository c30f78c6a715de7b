// The flight search against two yardsticks, on the full and the max sample
// databases: a fixed set of queries (non-stop and one-stop, departure and
// arrival times, with and without preferred and avoided cities, and five
// busy city pairs), each timed three ways in the process: the engine as
// tqfind runs it (a database it only reads, every check on), the SQLite
// peer, and the true bound (opening the files the search needs and touching
// only the bytes it must read: each flight file up to where its reading
// stops, the distance records it looks up). Before timing, the engine's
// results are checked against the peer's; the ratios and the goals are
// printed at the end, engine/bound from the engine and the bound run in
// turns (a busy machine slows both alike). Then, on the max sample, tqfind as a process against
// the sqlite3 program on the peer saved to disk, warm and cold (see
// search_process.h); without sqlite3 that table is skipped with a message.
//
//   search_bench [benchmark flags] [--process-runs=N] [--turns=N] [--no-process]
//
// --turns: rounds of the engine and the bound run in turns for the ratio
// (default 101).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/index_files.h"
#include "data/tables.h"
#include "platform/files.h"
#include "run_program.h"
#include "search/engine.h"
#include "search_peer.h"
#include "search_process.h"
#include "tools/database.h"
#include "tools/sample.h"

namespace {

namespace fs = std::filesystem;
using tq::bench::BenchQuery;
using tq::bench::PeerResults;

// One sample database: its files in memory, on disk, and in the peer.
struct Fixture {
  std::string scale;
  tq::tools::DatabaseFiles files;
  fs::path dir;
  std::unique_ptr<tq::bench::SqlPeer> peer;
  tq::data::IndexFile cityPairs;
  std::unique_ptr<tq::platform::FileSystem> fileSystem;
  tq::search::Database database;

  ~Fixture() {
    // dir is the database inside the folder made for it: remove that folder.
    std::error_code ec;
    if (!dir.empty()) {
      fs::remove_all(dir.parent_path(), ec);
    }
  }
};

int City(const char* name) {
  const int city = tq::data::CityIndexByName(name);
  if (city == 0) {
    std::fprintf(stderr, "no city %s\n", name);
    std::exit(1);
  }
  return city;
}

BenchQuery Query(const std::string& name, const char* to, const char* from, bool arrival, bool oneStop) {
  BenchQuery q;
  q.name = name;
  q.to = City(to);
  q.from = City(from);
  q.arrival = arrival;
  q.requested = arrival ? 1700 : 800;  // "5P" and "8A"
  q.dayBit = 128;                      // MONDAY
  q.nonStopOnly = !oneStop;
  if (oneStop) {
    q.planeChangeOk = true;
    q.interlineOk = true;
    q.connectMinutes = 45;
  }
  return q;
}

std::vector<BenchQuery> Queries() {
  std::vector<BenchQuery> queries = {
      Query("nonstop-D", "DENVER", "CHICAGO-OHARE", false, false),
      Query("nonstop-A", "DENVER", "CHICAGO-OHARE", true, false),
      Query("onestop-D", "DENVER", "BOSTON", false, true),
      Query("onestop-A", "DENVER", "BOSTON", true, true),
      Query("onestop-D-prefer", "DENVER", "BOSTON", false, true),
      Query("onestop-A-prefer", "DENVER", "BOSTON", true, true),
      Query("onestop-D-avoid", "DENVER", "BOSTON", false, true),
      Query("onestop-A-avoid", "DENVER", "BOSTON", true, true),
  };
  // Busy pairs, FROM-TO, Monday 8A, plane change and interline.
  const std::vector<std::array<const char*, 3>> pairs = {{"BOS-LGA", "NEW YORK-LGA", "BOSTON"},
                                                         {"DCA-LGA", "NEW YORK-LGA", "WASHINGTON-NAT"},
                                                         {"ATL-MIA", "MIAMI", "ATLANTA"},
                                                         {"ORD-LGA", "NEW YORK-LGA", "CHICAGO-OHARE"},
                                                         {"ORD-DEN", "DENVER", "CHICAGO-OHARE"}};
  for (const auto& [name, to, from] : pairs) {
    queries.push_back(Query((std::string(name) + "-nonstop").c_str(), to, from, false, false));
    queries.push_back(Query((std::string(name) + "-onestop").c_str(), to, from, false, true));
  }
  for (BenchQuery& q : queries) {
    if (q.name.ends_with("prefer")) {
      q.preferredCities = {City("CHICAGO-OHARE"), City("ATLANTA"), 0};
    }
    if (q.name.ends_with("avoid")) {
      q.avoidedCities = {City("CHICAGO-ALL"), City("DETROIT"), 0};
    }
  }
  return queries;
}

std::string_view TrimmedName(int city) {
  std::string_view name = tq::data::CityName(city);
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  return name;
}

tq::search::CityField CityFieldOf(int city) { return {std::string(tq::data::CityName(city)), city}; }

// The bench query as the form hands it to the engine.
tq::search::Query EngineQuery(const BenchQuery& q) {
  tq::search::Query query;
  query.to = CityFieldOf(q.to);
  query.from = CityFieldOf(q.from);
  query.travelDay = "MONDAY   ";
  query.travelTime = q.arrival ? "5P " : "8A ";
  query.timeType = q.arrival ? tq::search::TimeType::kArrival : tq::search::TimeType::kDeparture;
  query.nonStopOnly = q.nonStopOnly;
  query.planeChange = q.planeChangeOk;
  query.interline = q.interlineOk;
  query.connectMinutes = q.connectMinutes;
  query.lateConnections = q.lateOk;
  for (std::size_t i = 0; i < 3; ++i) {
    if (q.preferredCities[i] != 0) {
      query.preferredCities[i] = CityFieldOf(q.preferredCities[i]);
    }
    if (q.avoidedCities[i] != 0) {
      query.avoidedCities[i] = CityFieldOf(q.avoidedCities[i]);
    }
  }
  return query;
}

tq::search::SearchResults RunEngine(const Fixture& f, const tq::search::Query& query) {
  tq::search::SilentProgress progress;
  return tq::search::Search(query, f.database, nullptr, false, progress).results;
}

// Equal arrivals may come in any order from the arrival-time sort, so the
// non-stops are compared as sets; connections in their order.
std::string Compare(const BenchQuery& q, const tq::search::SearchResults& engine, const PeerResults& peer) {
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  std::string out;
  if (sorted(engine.nonStops) != sorted(peer.nonStops)) {
    out += " non-stops " + std::to_string(engine.nonStops.size()) + " vs " +
           std::to_string(peer.nonStops.size());
  }
  if (engine.nonStopNone != peer.nonStopNone) {
    out += " non-stop none flag";
  }
  if (!q.nonStopOnly) {
    if (engine.connections != peer.connections) {
      out += " connections " + std::to_string(engine.connections.size()) + " vs " +
             std::to_string(peer.connections.size());
      if (sorted(engine.connections) == sorted(peer.connections)) {
        out += " (same set, other order)";
      }
    }
    if (engine.connectionNone != peer.connectionNone) {
      out += " connection none flag";
    }
  }
  return out.empty() ? "same" : "DIFFERENT:" + out;
}

std::unique_ptr<Fixture> MakeFixture(const std::string& scale, tq::tools::SampleScale which) {
  auto fixture = std::make_unique<Fixture>();
  fixture->scale = scale;
  const auto built = tq::tools::BuildDatabase(tq::tools::GenerateSample({1989, which}), {12, 2, 27});
  if (!built.files) {
    std::fprintf(stderr, "the %s sample was not built\n", scale.c_str());
    std::exit(1);
  }
  std::string pattern = (fs::temp_directory_path() / "tq-search-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  fixture->dir = pattern;
  const std::string error = tq::tools::WriteDatabaseDirectory(fixture->dir / "db", *built.files);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  fixture->dir /= "db";
  fixture->files = tq::tools::ByLowerName(*built.files);
  fixture->peer = std::make_unique<tq::bench::SqlPeer>(fixture->files);
  fixture->cityPairs = tq::data::DecodeIndexFile(fixture->files.at("citypair.dta"));
  fixture->fileSystem = std::make_unique<tq::platform::FileSystem>(fixture->dir, fixture->dir / "B");
  fixture->database.cityPairs = &fixture->cityPairs;
  fixture->database.files = fixture->fileSystem.get();
  fixture->database.strict = true;  // as tqfind reads its files
  return fixture;
}

// Keeps each run's time per iteration and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

// The goal: the engine within 1.3 x of the true bound.
constexpr double kBoundGoal = 1.3;

// The engine and the bound of one query timed in turns, so that both see
// the same machine: the medians of each.
struct Interleaved {
  double engine = 0;  // us
  double bound = 0;   // us
};

using Interleaver = std::function<Interleaved()>;

Interleaved TimeInTurns(const Fixture& f, const tq::search::Query& query,
                        const std::vector<tq::bench::NeededRead>& needed, int rounds) {
  using Clock = std::chrono::steady_clock;
  const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::vector<double> engine, bound;
  for (int round = -3; round < rounds; ++round) {  // three rounds to warm up
    // Each goes first in every other round.
    const bool engineFirst = round % 2 == 0;
    double e = 0, b = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == engineFirst) {
        benchmark::DoNotOptimize(RunEngine(f, query));
        e = micros(Clock::now() - start);
      } else {
        benchmark::DoNotOptimize(tq::bench::ReadAndTouch(needed).sum);
        b = micros(Clock::now() - start);
      }
    }
    if (round >= 0) {
      engine.push_back(e);
      bound.push_back(b);
    }
  }
  return {tq::bench::Median(engine), tq::bench::Median(bound)};
}

std::string Goals(double ratio) {
  if (ratio <= 0) {
    return "-";
  }
  return ratio <= kBoundGoal ? "met" : "MISSED";
}

// engine/bound is the ratio of the medians of interleaved runs (the engine
// and the bound in turns); the other columns are the benchmark's own.
void PrintRatios(const RatioReporter& reporter, const std::vector<std::string>& names,
                 const std::map<std::string, std::string>& checks,
                 const std::map<std::string, Interleaver>& interleavers) {
  // sqlite/bound: the most any reader of the files could gain on the peer.
  std::printf("\ngoal: engine/bound <= %.1f (medians of the engine and the bound run in turns)\n",
              kBoundGoal);
  std::printf("%-24s %11s %11s %11s %12s %12s %12s  %-8s %s\n", "query (us)", "engine", "sqlite", "bound",
              "sqlite/eng", "engine/bound", "sqlite/bound", "results", "goals");
  for (const std::string& name : names) {
    const double engine = reporter.Time(name + "/engine");
    const double sql = reporter.Time(name + "/sqlite");
    const double bound = reporter.Time(name + "/bound");
    if (engine <= 0 && bound <= 0) {
      continue;  // filtered out
    }
    const Interleaved turns = interleavers.at(name)();
    const double ratio = turns.bound > 0 ? turns.engine / turns.bound : 0.0;
    std::printf("%-24s %11.1f %11.1f %11.1f %12.1f %12.2f %12.1f  %-8s %s\n", name.c_str(), engine, sql,
                bound, engine > 0 ? sql / engine : 0.0, ratio, bound > 0 ? sql / bound : 0.0,
                checks.at(name).c_str(), Goals(ratio).c_str());
  }
}

void Describe(const Fixture& fixture, const BenchQuery& q, const PeerResults& results) {
  std::printf("%s/%s: %zu non-stops, %zu connections through %zu leg scans\n", fixture.scale.c_str(),
              q.name.c_str(), results.nonStops.size(), results.connections.size(),
              results.connectingCities.size());
}

// The busy pairs as tqfind and sqlite3 are asked them.
std::vector<tq::bench::ProcessQuery> ProcessQueries(const Fixture& f,
                                                    const std::vector<BenchQuery>& queries) {
  std::vector<tq::bench::ProcessQuery> out;
  for (const BenchQuery& q : queries) {
    if (q.name.find("-nonstop") == std::string::npos && q.name.find("-onestop") == std::string::npos) {
      continue;
    }
    tq::bench::ProcessQuery p;
    p.name = q.name;
    p.oneStop = !q.nonStopOnly;
    p.tqfindArgs = {"--to",   std::string(TrimmedName(q.to)),
                    "--from", std::string(TrimmedName(q.from)),
                    "--day",  "MONDAY",
                    "--time", "8A"};
    if (p.oneStop) {
      p.tqfindArgs.insert(p.tqfindArgs.end(), {"--one-stop", "--plane-change", "--interline"});
    }
    p.sql = tq::bench::SqlPeer::Script(q, f.peer->Search(q));
    out.push_back(std::move(p));
  }
  return out;
}

void ProcessTable(const Fixture& f, const std::vector<BenchQuery>& queries, const fs::path& binDir,
                  int runs) {
  tq::bench::ProcessSetup setup;
  setup.sqlite3 = tq::bench::FindSqlite3();
  if (setup.sqlite3.empty()) {
    std::printf(
        "\nsqlite3 is not installed: the process-against-process table is skipped "
        "(apt-get install sqlite3)\n");
    return;
  }
  setup.tqfind = binDir / "tqfind";
  setup.floor = binDir / "process_floor";
  if (::access(setup.tqfind.c_str(), X_OK) != 0) {
    std::printf("\n%s is not built: the process-against-process table is skipped\n", setup.tqfind.c_str());
    return;
  }
  setup.dataDir = f.dir;
  setup.peerDb = f.dir.parent_path() / "peer.db";
  setup.runs = runs;
  if (const std::string error = f.peer->SaveTo(setup.peerDb); !error.empty()) {
    std::fprintf(stderr, "the peer database was not saved: %s\n", error.c_str());
    std::exit(1);
  }
  tq::bench::RunProcessTable(setup, ProcessQueries(f, queries));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int processRuns = 15;
  int turnRounds = 101;
  bool process = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--process-runs=")) {
      processRuns = std::max(1, std::atoi(arg.c_str() + 15));
    } else if (arg.starts_with("--turns=")) {
      turnRounds = std::max(1, std::atoi(arg.c_str() + 8));
    } else if (arg == "--no-process") {
      process = false;
    } else {
      std::fprintf(stderr, "search_bench: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  const fs::path binDir = fs::absolute(fs::path(argv[0])).parent_path();
  std::vector<std::unique_ptr<Fixture>> fixtures;
  fixtures.push_back(MakeFixture("full", tq::tools::SampleScale::kFull));
  fixtures.push_back(MakeFixture("max", tq::tools::SampleScale::kMax));
  const std::vector<BenchQuery> queries = Queries();
  std::vector<std::string> names;
  std::map<std::string, std::string> checks;
  std::map<std::string, Interleaver> interleavers;
  for (const auto& fixture : fixtures) {
    const Fixture* f = fixture.get();
    std::printf("%s sample: %lld flight rows in the peer\n", f->scale.c_str(),
                static_cast<long long>(f->peer->Rows()));
    for (const BenchQuery& q : queries) {
      const PeerResults expected = f->peer->Search(q);
      Describe(*f, q, expected);
      const std::vector<tq::bench::NeededRead> needed = tq::bench::FilesNeeded(f->dir, f->files, q, expected);
      const std::string name = f->scale + "/" + q.name;
      names.push_back(name);
      const tq::search::Query query = EngineQuery(q);
      checks[name] = Compare(q, RunEngine(*f, query), expected);
      interleavers[name] = [f, query, needed, rounds = turnRounds] {
        return TimeInTurns(*f, query, needed, rounds);
      };
      benchmark::RegisterBenchmark((name + "/engine").c_str(), [f, query](benchmark::State& state) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(RunEngine(*f, query));
        }
      })->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [f, q](benchmark::State& state) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(f->peer->Search(q));
        }
      })->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((name + "/bound").c_str(), [needed](benchmark::State& state) {
        tq::bench::Touched touched;
        for (auto _ : state) {
          touched = tq::bench::ReadAndTouch(needed);
          benchmark::DoNotOptimize(touched.sum);
        }
        state.counters["files"] = static_cast<double>(needed.size());
        state.counters["bytes"] = static_cast<double>(touched.bytes);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, names, checks, interleavers);
  if (process) {
    ProcessTable(*fixtures.back(), queries, binDir, processRuns);
  }
  benchmark::Shutdown();
  return 0;
}
