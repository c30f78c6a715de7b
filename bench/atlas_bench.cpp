// The route map on the max sample: the time to draw a whole frame (the map
// with the busiest city's routes and its panel), and what a pan sends to an
// xterm (its output in a memory file), against the guide's full redraw of
// about 7 kB. At 80 x 25 and at 160 x 50.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "atlas/map_screen.h"
#include "atlas/routes.h"
#include "map/outlines.h"
#include "platform/display.h"
#include "tools/database.h"
#include "tools/sample.h"

namespace {

namespace fs = std::filesystem;

// The max sample written to a temporary folder, removed at the end.
struct Fixture {
  Fixture() {
    const auto built = tq::tools::BuildDatabase(
        tq::tools::GenerateSample({1989, tq::tools::SampleScale::kMax}), {12, 2, 27});
    std::string pattern = (fs::temp_directory_path() / "tq-atlas-bench-XXXXXX").string();
    if (!built.files || ::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "the max sample was not built\n");
      std::exit(1);
    }
    root = pattern;
    const std::string error = tq::tools::WriteDatabaseDirectory(root / "db", *built.files);
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    data = std::make_unique<tq::atlas::RouteData>(tq::platform::FileSystem(root / "db", root / "db" / "B"));
    const tq::map::Outlines read = tq::map::ReadOutlines(fs::path(TQ_SOURCE_DIR) / "resources" / "atlas.map");
    outlines = tq::atlas::ProjectOutlines(read.lines);
    cities = data->Cities();
    int busiest = cities.front();
    for (const int city : cities) {
      if (data->PairCount(city) > data->PairCount(busiest)) {
        busiest = city;
      }
    }
    state.from = busiest;
    state.routes = data->RoutesOf(busiest);
  }
  ~Fixture() {
    data.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
  std::unique_ptr<tq::atlas::RouteData> data;
  std::vector<tq::atlas::ProjectedOutline> outlines;
  std::vector<int> cities;
  tq::atlas::ScreenState state;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// An xterm of a size whose output lands in a memory file.
class MemoryTerminal {
 public:
  MemoryTerminal(int rows, int cols) {
    out_ = ::memfd_create("tq-atlas-bench", MFD_CLOEXEC);
    in_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    tq::platform::TerminalOptions options{in_, out_, "xterm-256color", rows, cols};
    terminal_ = tq::platform::OpenTerminal(options);
  }
  ~MemoryTerminal() {
    terminal_ = {};
    ::close(out_);
    ::close(in_);
  }
  bool Ok() const { return terminal_.display != nullptr; }
  void Present(const tq::platform::CellGrid& grid) { terminal_.display->PresentCells(grid); }
  std::int64_t TakeBytes() {
    const off_t end = ::lseek(out_, 0, SEEK_CUR);
    const std::int64_t bytes = end - mark_;
    mark_ = end;
    return bytes;
  }

 private:
  int out_ = -1;
  int in_ = -1;
  off_t mark_ = 0;
  tq::platform::Terminal terminal_;
};

// Drawing a whole frame of the map with the busiest city's routes.
void Frame(benchmark::State& state) {
  Fixture& f = TheFixture();
  const auto layout =
      tq::atlas::LayoutFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  const tq::map::View view(layout.mapCols * 2, layout.mapRows * 4);
  tq::platform::CellGrid grid;
  for (auto _ : state) {
    tq::atlas::DrawScreen(grid, layout, view, f.outlines, f.cities, f.state, {});
    benchmark::DoNotOptimize(grid);
  }
  state.counters["routes"] = static_cast<double>(f.state.routes->destinations.size());
}
BENCHMARK(Frame)->Args({25, 80})->Args({50, 160})->Unit(benchmark::kMillisecond);

// A pan to the right and back, drawn and sent: bytes to the terminal per pan.
void Pan(benchmark::State& state) {
  Fixture& f = TheFixture();
  const int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
  MemoryTerminal terminal(rows, cols);
  if (!terminal.Ok()) {
    state.SkipWithError("no terminal");
    return;
  }
  const auto layout = tq::atlas::LayoutFor(rows, cols, true);
  tq::map::View view(layout.mapCols * 2, layout.mapRows * 4);
  view.Zoom(2);
  tq::platform::CellGrid grid;
  tq::atlas::DrawScreen(grid, layout, view, f.outlines, f.cities, f.state, {});
  terminal.Present(grid);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  bool right = false;
  for (auto _ : state) {
    right = !right;
    view.Pan(right ? 1 : -1, 0);
    tq::atlas::DrawScreen(grid, layout, view, f.outlines, f.cities, f.state, {});
    terminal.Present(grid);
    bytes += terminal.TakeBytes();
  }
  state.counters["bytes_per_pan"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Pan)->Args({25, 80})->Args({50, 160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
