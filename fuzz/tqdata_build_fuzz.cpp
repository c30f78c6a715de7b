// tqdata build's compile step from parsed rows: the input is flights.csv,
// read beside the checked-in cities.csv, and a source that parses is built
// into a database in memory and checked; a build that succeeds must check
// clean.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tools/check.h"
#include "tools/database.h"
#include "tools/source.h"

namespace {

const std::string& CitiesCsv() {
  static const std::string text =
      tq::platform::ReadWholeFile(std::string(TQ_SOURCE_DIR) + "/data/cities.csv").value_or(std::string());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tq::tools::Source source;
  std::vector<tq::tools::SourceError> errors;
  tq::tools::ParseCities(CitiesCsv(), "cities.csv", source, errors);
  tq::tools::ParseFlights(text, "flights.csv", source, errors);
  if (!errors.empty()) {
    return 0;
  }
  const auto built = tq::tools::BuildDatabase(source, {12, 2, 27});
  if (built.files && !tq::tools::CheckDatabase(tq::tools::ByLowerName(*built.files)).empty()) {
    __builtin_trap();
  }
  return 0;
}
