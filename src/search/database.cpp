// The search's file reads: a flight file or the distance file read whole in
// one call and kept for the rest of the search. A file that cannot be read is
// remembered by the path it was looked for at, so a caller can name it.
#include "search/database.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/symbols.h"

namespace tq::search {
namespace {

constexpr std::size_t kDistanceFileSize = 2 * static_cast<std::size_t>(data::kDistanceRecordCount);
constexpr std::size_t kLargestFlightFile =
    data::kFlightHeaderSize + data::kFlightRecordSize * static_cast<std::size_t>(data::kMaxFlightRecords);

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

void SearchFiles::Unreadable(const std::optional<platform::DataFile>& file, std::string_view dosName) {
  if (!unreadable_.empty()) {
    return;
  }
  const auto path = file ? std::optional(file->Path()) : database_.files->Resolve(dosName, &listings_);
  unreadable_ = path ? path->string() : std::string(dosName);
}

// The file if it exists; otherwise, as the guide opens its files, created
// empty (strict databases: nothing is created).
std::optional<platform::DataFile> SearchFiles::OpenFile(std::string_view dosName) {
  auto file = database_.files->OpenExisting(dosName, &listings_);
  if (!file && !database_.strict) {
    file = database_.files->Open(dosName, &listings_);
  }
  return file;
}

// The name as spelled is what the case-insensitive match answers whenever it
// exists, so it is read first; a read that yields nothing may have missed a
// file spelled otherwise, and the name is then matched.
std::size_t SearchFiles::ReadNamed(std::string_view dosName, std::int64_t offset, char* out, std::size_t n,
                                   std::optional<std::filesystem::path>& path) {
  path = database_.files->Spelled(dosName);
  if (!path) {
    return 0;
  }
  std::size_t size = platform::DataFile(*path).ReadInto(offset, out, n);
  if (size > 0) {
    return size;
  }
  const auto resolved = database_.files->Resolve(dosName, &listings_);
  if (resolved && *resolved != *path) {
    size = platform::DataFile(*resolved).ReadInto(offset, out, n);
  }
  path = resolved;
  return size;
}

// One read of the size any flight file has at most; a longer (damaged) file
// is read again whole. A file that reads empty may be missing: it is then
// opened as the guide opens it (created empty, unless strict).
std::unique_ptr<FlightFileView> SearchFiles::ReadFlightFile(const std::string& dosName, char* reused) {
  std::size_t length = kLargestFlightFile + 1;
  std::unique_ptr<char[]> owned;
  char* bytes = reused;
  if (bytes == nullptr) {
    owned = std::make_unique_for_overwrite<char[]>(length);
    bytes = owned.get();
  }
  std::optional<std::filesystem::path> path;
  std::size_t size = ReadNamed(dosName, 0, bytes, length, path);
  const platform::DataFile file(path.value_or(std::filesystem::path()));
  if (size == length) {
    length = static_cast<std::size_t>(std::max<std::int64_t>(file.Length(), 0));
    owned = std::make_unique_for_overwrite<char[]>(length);
    bytes = owned.get();
    size = file.ReadInto(0, bytes, length);
  }
  // A file that is there but cannot be read is never "no flights".
  const bool unreadable = size == 0
                              ? database_.strict && path && platform::UnreadableReason(*path)
                              : database_.strict && !WellFormedFlightFile(std::string_view(bytes, size));
  if (unreadable) {
    Unreadable(file, dosName);
  } else if (size == 0) {
    // Missing or empty: no flights, as the guide reads it (strict databases
    // get nothing created).
    OpenFile(dosName);
  }
  if (owned) {
    return std::make_unique<FlightFileView>(std::move(owned), size);
  }
  return std::make_unique<FlightFileView>(static_cast<const char*>(bytes), size);
}

// One read of the size the file has; a longer one is read again whole.
std::optional<std::string> SearchFiles::ReadDistanceFile() {
  std::string bytes(kDistanceFileSize + 1, '\0');
  std::optional<std::filesystem::path> path;
  bytes.resize(ReadNamed(data::kDistanceFileName, 0, bytes.data(), bytes.size(), path));
  std::optional<platform::DataFile> file;
  if (bytes.empty()) {
    file = OpenFile(data::kDistanceFileName);
  } else {
    file = platform::DataFile(*path);
    if (bytes.size() > kDistanceFileSize) {
      bytes = file->ReadAll();
    }
  }
  if (database_.strict && bytes.size() != kDistanceFileSize) {
    Unreadable(file, data::kDistanceFileName);
    return std::nullopt;
  }
  return bytes;
}

std::string SearchFiles::FlightFileName(int city) const {
  return database_.dataPrefix + data::FlightFileNameOf(city, database_.onDriveB);
}

const FlightFileView& SearchFiles::FlightFileOf(int city) {
  const bool cached = city >= 0 && city < static_cast<int>(byCity_.size());
  if (cached && byCity_[static_cast<std::size_t>(city)] != nullptr) {
    return *byCity_[static_cast<std::size_t>(city)];
  }
  const std::string name = FlightFileName(city);
  auto& slot = flights_[name];
  if (!slot) {
    slot = name.size() > database_.dataPrefix.size()
               ? ReadFlightFile(name)
               : std::make_unique<FlightFileView>(static_cast<const char*>(nullptr), 0);
  }
  if (cached) {
    byCity_[static_cast<std::size_t>(city)] = slot.get();
  }
  return *slot;
}

const FlightFileView& SearchFiles::PassingFlightFileOf(int city) {
  if (passing_ && passingCity_ == city) {
    return *passing_;
  }
  if (city >= 0 && city < static_cast<int>(byCity_.size()) &&
      byCity_[static_cast<std::size_t>(city)] != nullptr) {
    return *byCity_[static_cast<std::size_t>(city)];
  }
  const std::string name = FlightFileName(city);
  if (const auto kept = flights_.find(name); kept != flights_.end()) {
    return *kept->second;
  }
  if (name.size() <= database_.dataPrefix.size()) {
    return FlightFileOf(city);
  }
  if (!passingBytes_) {
    passingBytes_ = std::make_unique_for_overwrite<char[]>(kLargestFlightFile + 1);
  }
  passing_.reset();
  passing_ = ReadFlightFile(name, passingBytes_.get());
  passingCity_ = city;
  return *passing_;
}

const std::string& SearchFiles::DistanceFile() {
  if (!distance_) {
    distance_ = ReadDistanceFile().value_or(std::string());
  }
  return *distance_;
}

int SearchFiles::Miles(int a, int b) {
  if (distance_) {
    return data::DistanceFromBytes(*distance_, a, b);
  }
  if (database_.strict) {
    const auto file = OpenFile(data::kDistanceFileName);
    if (!file || file->Length() != static_cast<std::int64_t>(kDistanceFileSize)) {
      Unreadable(file, data::kDistanceFileName);
      return 0;
    }
    return data::DistanceBetween(*file, a, b);
  }
  // One record read; a file that gives none may be missing and is then
  // created empty, as the guide opens it.
  const int record = data::DistanceRecordNumber(a, b);
  if (record == 0) {
    return 0;
  }
  std::array<char, 2> stored{};
  std::optional<std::filesystem::path> path;
  if (ReadNamed(data::kDistanceFileName, 2 * static_cast<std::int64_t>(record - 1), stored.data(), 2, path) !=
      2) {
    OpenFile(data::kDistanceFileName);
    return 0;
  }
  const auto low = static_cast<std::uint8_t>(stored[0]);
  const auto high = static_cast<std::uint8_t>(stored[1]);
  return data::MilesFromStored(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))));
}

}  // namespace tq::search
