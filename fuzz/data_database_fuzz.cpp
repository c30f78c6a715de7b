// The database tool's readers of outside input: the two CSV sources, and a
// database whose file (chosen by the first byte) holds the input, checked
// and dumped.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "tools/check.h"
#include "tools/dump.h"
#include "tools/sample.h"
#include "tools/source.h"

namespace {

const tq::tools::DatabaseFiles& SmallDatabase() {
  static const tq::tools::DatabaseFiles files = tq::tools::ByLowerName(
      *tq::tools::BuildDatabase(tq::tools::GenerateSample({3, tq::tools::SampleScale::kSmall}), {1, 3, 89})
           .files);
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tq::tools::Source source;
  std::vector<tq::tools::SourceError> errors;
  tq::tools::ParseFlights(text, "flights.csv", source, errors);
  tq::tools::ParseCities(text, "cities.csv", source, errors);
  if (size == 0) return 0;
  tq::tools::DatabaseFiles files = SmallDatabase();
  auto it = files.begin();
  std::advance(it, data[0] % files.size());
  it->second = std::string(text.substr(1));
  (void)tq::tools::CheckDatabase(files);
  std::ostringstream out;
  std::vector<std::string> problems;
  tq::tools::DumpFlights(files, {}, out, problems);
  return 0;
}
