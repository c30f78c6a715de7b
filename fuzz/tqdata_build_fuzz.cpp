// tqdata build's compile step on parsed rows: the input is the rows of
// flights.csv (the header is added) over the reference cities, and its first
// byte picks the period. Whatever the parser accepts, the build either
// refuses with a reason or makes a database that its own check finds
// consistent; every flight file has a sound header and length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "tools/check.h"
#include "tools/database.h"
#include "tools/source.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq::tools;
  if (size == 0) return 0;
  // Some twenty rows reach every path of the build; more only cost time.
  // The cut is at a line end, so that a long input keeps rows whole.
  if (size > 1024) {
    const std::string_view head(reinterpret_cast<const char*>(data), 1024);
    const std::size_t end = head.rfind('\n');
    size = end == std::string_view::npos || end == 0 ? head.size() : end;
  }
  static const auto cities = ReferenceCities();
  Source source;
  source.cities = cities;
  std::vector<SourceError> errors;
  const std::string text = "to,from,days,leave,arrive,airline,flight,equipment,meal\n" +
                           std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  ParseFlights(text, "flights.csv", source, errors);
  if (!errors.empty()) return 0;
  const int first = 1 + data[0] % 12;
  const int last = first + (data[0] / 12) % (13 - first);
  const BuildResult built = BuildDatabase(source, {first, last, 89});
  if (!built.files) {
    Require(!built.errors.empty());
    return 0;
  }
  const DatabaseFiles files = ByLowerName(*built.files);
  // Every city but a -ALL one (a group of airports) has a sound flight file.
  for (int city = 1; city <= tq::data::kCityCount; ++city) {
    if (!tq::data::IsAllCity(city)) Require(FlightFileDamage(files, city).empty());
  }
  // The whole check reads every distance: one input in eight pays for it.
  if (data[0] % 8 == 0) Require(CheckDatabase(files).empty());
  return 0;
}
