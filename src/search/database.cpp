// The search's file reads: a flight file or the distance file read whole in
// one call and kept for the rest of the search. A file that cannot be read is
// remembered by the path it was looked for at, so a caller can name it.
#include "search/database.h"

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/symbols.h"

namespace tq::search {
namespace {

// A flight file holds its header and every record the header counts, in the
// symbol alphabet.
bool WellFormedFlightFile(std::string_view bytes) {
  if (bytes.size() < data::kFlightHeaderSize || !data::AllInAlphabet(bytes)) {
    return false;
  }
  const data::FlightFile parsed = data::ParseFlightFile(bytes);
  return parsed.complete && parsed.headerCount <= data::kMaxFlightRecords;
}

}  // namespace

std::optional<std::string> SearchFiles::ReadWhole(std::string_view dosName, bool flightFile) {
  const platform::FileSystem& fs = *database_.files;
  if (!database_.strict) {
    const auto file = fs.Open(dosName);
    return file ? file->ReadAll() : std::string();
  }
  const auto file = fs.OpenExisting(dosName);
  if (file) {
    std::string bytes = file->ReadAll();
    const bool ok = flightFile ? WellFormedFlightFile(bytes)
                               : bytes.size() == 2 * static_cast<std::size_t>(data::kDistanceRecordCount);
    if (ok) {
      return bytes;
    }
  }
  if (unreadable_.empty()) {
    const auto path = file ? std::optional(file->Path()) : fs.Resolve(dosName);
    unreadable_ = path ? path->string() : std::string(dosName);
  }
  return std::nullopt;
}

const FlightFileView& SearchFiles::FlightFileOf(int city) {
  const std::string name = database_.dataPrefix + data::FlightFileNameOf(city, database_.onDriveB);
  auto& slot = flights_[name];
  if (!slot) {
    auto bytes = name.size() > database_.dataPrefix.size() ? ReadWhole(name, true) : std::nullopt;
    slot = std::make_unique<FlightFileView>(bytes.value_or(std::string()));
  }
  return *slot;
}

const std::string& SearchFiles::DistanceFile() {
  if (!distance_) {
    distance_ = ReadWhole(data::kDistanceFileName, false).value_or(std::string());
  }
  return *distance_;
}

}  // namespace tq::search
