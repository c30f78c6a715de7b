// Database tool benchmarks: generating and building the full and max
// samples (time, and the process's peak resident memory as a counter), and
// the readers over a full flight file and the index files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "data/flight_file.h"
#include "data/index_files.h"
#include "tools/database.h"
#include "tools/sample.h"

namespace {

using tq::tools::SampleScale;

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Build(benchmark::State& state, SampleScale scale) {
  const tq::tools::Source source = tq::tools::GenerateSample({1989, scale});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const tq::tools::BuildResult built = tq::tools::BuildDatabase(source, {12, 2, 27});
    bytes = tq::tools::Summarise(*built.files, source.flights.size()).bytes;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["flights"] = static_cast<double>(source.flights.size());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

void BuildFullSample(benchmark::State& state) { Build(state, SampleScale::kFull); }
void BuildMaxSample(benchmark::State& state) { Build(state, SampleScale::kMax); }

void GenerateFullSample(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tq::tools::GenerateSample({1989, SampleScale::kFull}));
  }
}

// Reading a flight file of 9999 records and scanning the citypair index.
void ReadFullFlightFileAndIndex(benchmark::State& state) {
  const auto files =
      *tq::tools::BuildDatabase(tq::tools::GenerateSample({1989, SampleScale::kMax}), {12, 2, 27}).files;
  const std::string& denver = files.at("DENVER!!.flt");
  const tq::data::IndexFile citypair = tq::data::DecodeIndexFile(files.at("citypair.dta"));
  for (auto _ : state) {
    const tq::data::FlightFile parsed = tq::data::ParseFlightFile(denver);
    benchmark::DoNotOptimize(parsed.records.data());
    for (int city = 1; city <= 201; ++city) {
      benchmark::DoNotOptimize(tq::data::FindIndexRecord(citypair, city));
    }
  }
  state.counters["records"] = static_cast<double>(tq::data::HeaderCount(denver));
}

BENCHMARK(GenerateFullSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFullSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildMaxSample)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ReadFullFlightFileAndIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
