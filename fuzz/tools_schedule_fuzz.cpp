// The schedule file reader and the import behind it: the input is a
// schedule file's bytes (gzip when it begins with the signature, inflated
// up to a bound). Whatever it holds, reading ends in a refusal or in legs
// that are each imported or left out for one reason, and what is imported
// builds or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/database.h"
#include "tools/ssim.h"
#include "tools/ssim_files.h"
#include "tools/ssim_import.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq::tools;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string inflated;
  if (IsGzip(bytes)) {
    const auto text = Gunzip(bytes);
    if (!text || text->size() > (1u << 16)) return 0;
    inflated = *text;
    bytes = inflated;
  }
  ScheduleImport import({});
  ScheduleReader reader("f", import.Handlers("f"));
  // Two pieces, cut where the first byte says, as a file arrives.
  const std::size_t cut = size == 0 ? 0 : data[0] % (bytes.size() + 1);
  if (reader.Feed(bytes.substr(0, cut)) || reader.Feed(bytes.substr(cut)) || reader.Finish()) return 0;
  ImportReport report;
  const auto validity = import.Validity();
  const int week = validity ? validity->first : DayNumber(1989, 1, 2);
  const auto flights = import.Flights(week, report);
  std::size_t left = 0;
  for (std::size_t n : report.leftOut) left += n;
  Require(report.imported == flights.size() && report.imported + left == report.read);
  Require(!ReportLines(report).empty());
  if (flights.empty()) return 0;
  Source source;
  source.cities = ReferenceCities();
  source.flights = flights;
  const auto period =
      validity ? PeriodOfValidity(validity->first, validity->second) : tq::data::DatabasePeriod{1, 3, 89};
  const BuildResult built = BuildDatabase(source, period);
  Require(built.files.has_value() || !built.errors.empty());
  return 0;
}
