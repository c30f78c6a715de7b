// The database tool's readers of outside input: the two CSV sources, and a
// database whose file (chosen by the first byte) holds the input, checked
// and dumped. The database is built once and stays in memory: each input
// takes the place of one file and gives it back afterwards. Only what the
// changed file can change is run again: its part of the check, and the dump
// when it is a flight file (the dump reads nothing else).
#include <algorithm>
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

// A database of a few flights, and of the flight files only those that hold
// records (with a twin's copy): the check goes over every city of the table,
// and a missing file costs each input far less than a present one. The
// input takes the place of one of the files left.
tq::tools::DatabaseFiles& SmallDatabase() {
  static tq::tools::DatabaseFiles files = [] {
    tq::tools::Source source;
    source.cities = tq::tools::ReferenceCities();
    std::vector<tq::tools::SourceError> errors;
    tq::tools::ParseFlights(
        "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
        "DENVER,ATLANTA,,08:00,10:00,DEL,100,M80,L\nDALLAS-INT,ATLANTA,67,07:00,08:30,AAL,200,M80,\n"
        "DENVER,DALLAS-INT,,09:30,10:45,AAL,201,M80,\nATLANTA,DENVER,,13:00,17:55,UAL,450,D10,D\n"
        "BURBANK,DENVER,1,18:10,19:40,UAL,451,D10,S\nDENVER,BURBANK,,07:15,10:20,UAL,452,D10,B\n",
        "flights.csv", source, errors);
    if (!errors.empty()) __builtin_trap();
    tq::tools::DatabaseFiles all =
        tq::tools::ByLowerName(*tq::tools::BuildDatabase(source, {1, 3, 89}).files);
    std::erase_if(all, [](const auto& file) {
      return file.first.ends_with(".flt") && tq::data::HeaderCount(file.second) == 0;
    });
    return all;
  }();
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
  // A kilobyte holds ninety flight records, or a distance table's first
  // five hundred pairs: every check but a full table's length (40,602
  // bytes, past what the fuzzer writes anyway). More only costs time.
  size = std::min<std::size_t>(size, 1024);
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
  // The other files are as built: only the changed file's part of the
  // check can find anything new.
  (void)tq::tools::CheckDatabaseFile(files, it->first);
  if (const int city = CityOfFile(it->first); city != 0) {
    std::ostringstream out;
    std::vector<std::string> problems;
    tq::tools::DumpFlights(files, {city, false}, out, problems);
  }
  it->second.swap(kept);
  return 0;
}
