// The database tool's readers of outside input: the two CSV sources, and a
// database whose file (chosen by the first byte) holds the input, checked
// and dumped. The database is built once and stays in memory: each input
// takes the place of one file and gives it back afterwards.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "data/flight_file.h"
#include "data/tables.h"
#include "tools/check.h"
#include "tools/dump.h"
#include "tools/sample.h"
#include "tools/source.h"

namespace {

tq::tools::DatabaseFiles& SmallDatabase() {
  static tq::tools::DatabaseFiles files = tq::tools::ByLowerName(
      *tq::tools::BuildDatabase(tq::tools::GenerateSample({3, tq::tools::SampleScale::kSmall}), {1, 3, 89})
           .files);
  return files;
}

// The city whose flight file has this (lower-case) name; 0 for other files.
int CityOfFile(const std::string& name) {
  for (int city = 1; city <= tq::data::kCityCount; ++city) {
    if (tq::tools::LowerName(tq::data::FlightFileNameOf(city)) == name) return city;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tq::tools::Source source;
  std::vector<tq::tools::SourceError> errors;
  tq::tools::ParseFlights(text, "flights.csv", source, errors);
  tq::tools::ParseCities(text, "cities.csv", source, errors);
  if (size == 0) return 0;
  tq::tools::DatabaseFiles& files = SmallDatabase();
  auto it = files.begin();
  std::advance(it, data[0] % files.size());
  std::string kept(text.substr(1));
  it->second.swap(kept);
  (void)tq::tools::CheckDatabase(files);
  std::ostringstream out;
  std::vector<std::string> problems;
  // A flight file is dumped alone; an index or table file changes every city.
  tq::tools::DumpFlights(files, {CityOfFile(it->first), false}, out, problems);
  it->second.swap(kept);
  return 0;
}
