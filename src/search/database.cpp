// The search's files: each flight file opened once and read a block at a
// time as far as its view asks; the distance file read by the record, or
// whole for a search that looks up many pairs; the city-pair records found
// by one walk that checks their shape. What cannot be used is remembered by
// the path it was looked for at, so that a caller can name it.
#include "search/database.h"

#include <algorithm>
#include <cstdint>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "platform/read_only_file.h"

namespace tq::search {
namespace {

constexpr std::size_t kDistanceFileSize = 2 * static_cast<std::size_t>(data::kDistanceRecordCount);

constexpr std::string_view kMissing = "missing";
constexpr std::string_view kCityPairFile = "citypair.dta";

class OpenFileBytes : public FlightBytes {
 public:
  explicit OpenFileBytes(const std::string& path) : file_(path.c_str()) {}
  const platform::ReadOnlyFile& File() const { return file_; }
  std::int64_t Size() const override { return file_.Size(); }
  // One read of all the view thinks it will likely need.
  std::size_t Read(std::int64_t offset, char* out, std::size_t least, std::size_t most) override {
    return file_.ReadAt(offset, out, std::max(least, most));
  }
  void AskAhead(std::size_t bytes) override { file_.AskAhead(bytes); }
  std::size_t ReadIfCached(std::int64_t offset, char* out, std::size_t most) override {
    return file_.ReadAtIfCached(offset, out, most);
  }

 private:
  platform::ReadOnlyFile file_;
};

class Disk : public FileReader {
 public:
  std::unique_ptr<FlightBytes> Open(const std::string& path, std::string& whyNot) const override {
    auto bytes = std::make_unique<OpenFileBytes>(path);
    if (!bytes->File().IsOpen()) {
      whyNot = bytes->File().Reason();
      return nullptr;
    }
    return bytes;
  }
};

std::string NameOf(int key) {
  std::string name(data::CityName(key));
  while (!name.empty() && name.back() == ' ') {
    name.pop_back();
  }
  return name.empty() ? "city " + std::to_string(key) : name;
}

}  // namespace

const FileReader& DiskReader() {
  static const Disk disk;
  return disk;
}

SearchFiles::SearchFiles(const Database& database)
    : database_(database), reader_(database.reader != nullptr ? *database.reader : DiskReader()) {}

void SearchFiles::Refuse(std::string path, std::string what) {
  if (!problem_) {
    problem_ = FileProblem{std::move(path), std::move(what)};
  }
}

std::optional<FileProblem> SearchFiles::Problem() const {
  if (problem_) {
    return problem_;
  }
  const auto damaged = [](const Kept& kept) { return kept.view && kept.view->Damage(); };
  const Kept* found = nullptr;
  for (const Kept& kept : flights_) {
    if (damaged(kept)) {
      found = &kept;
      break;
    }
  }
  if (found == nullptr) {
    return std::nullopt;
  }
  const FileDamage& damage = *found->view->Damage();
  return FileProblem{
      std::string(found->path),
      damage.record != 0 ? "record " + std::to_string(damage.record) + ": " + damage.what : damage.what};
}

// The name as spelled is what the case-insensitive match answers whenever it
// exists, so it is opened first; only a missing or empty file may have been
// missed under another spelling, and the name is then matched. A missing
// file is created empty as the guide opens it (strict databases: nothing is
// created); a file that is there but cannot be read is refused.
std::unique_ptr<FlightBytes> SearchFiles::OpenNamed(std::string_view dosName, std::string& path) {
  if (!SpelledPath(dosName, path)) {
    return nullptr;
  }
  std::string whyNot;
  auto bytes = reader_.Open(path, whyNot);
  if (!bytes || bytes->Size() == 0) {
    const auto resolved = database_.files->Resolve(dosName, &listings_);
    if (resolved && *resolved != std::filesystem::path(path)) {
      std::string whyNotThere;
      if (auto other = reader_.Open(resolved->string(), whyNotThere); other || whyNot == kMissing) {
        bytes = std::move(other);
        whyNot = std::move(whyNotThere);
        path = resolved->string();
      }
    }
  }
  if (bytes) {
    return bytes;
  }
  if (whyNot != kMissing) {
    Refuse(path, whyNot);
  } else if (!database_.strict) {
    database_.files->Open(dosName, &listings_);
  }
  return nullptr;
}

std::string SearchFiles::CityPairPath() {
  return database_.files->Resolve(database_.dataPrefix + std::string(kCityPairFile), &listings_)
      .value_or(std::filesystem::path(kCityPairFile))
      .string();
}

void SearchFiles::FlightsWithoutRecord(int city) {
  Refuse(CityPairPath(), NameOf(city) + " has flights but no record");
}

// A plain name (no drive, no folder) is the current folder's entry as
// spelled; anything else goes through the file layer's rules.
bool SearchFiles::SpelledPath(std::string_view dosName, std::string& path) {
  const bool plain = dosName.find_first_of(":\\/") == std::string_view::npos && dosName != "." &&
                     dosName != ".." && !dosName.empty() && dosName.find('\0') == std::string_view::npos;
  if (!plain) {
    const auto spelled = database_.files->Spelled(dosName);
    if (spelled) {
      path = spelled->string();
    }
    return spelled.has_value();
  }
  if (currentPrefix_.empty()) {
    currentPrefix_ = (database_.files->CurrentDir() / "").string();
  }
  path.assign(currentPrefix_);
  path += dosName;
  return true;
}

void SearchFiles::WalkCityPairs() {
  walked_ = true;
  const data::IndexFile& pairs = *database_.cityPairs;
  const std::string path = CityPairPath();
  for (std::size_t p = 1; p <= pairs.Size();) {
    if (pairs.At(p) != data::kMarkerValue) {
      Refuse(path, "position " + std::to_string(p) + " should start a record (marker 218) but holds " +
                       std::to_string(pairs.At(p)));
      return;
    }
    const int key = pairs.At(p + 1);
    const std::size_t next = data::NextRecordPosition(pairs, p, data::IndexKind::kCityPair);
    if (key < 1 || key > data::kCityCount || data::ItemCount(pairs, p, data::IndexKind::kCityPair) < 1 ||
        next - 1 > pairs.Size()) {
      Refuse(path, "the record at position " + std::to_string(p) + " runs past the end or names no city");
      return;
    }
    // A key given twice: the first record counts, as a scan finds it.
    if (cityPairAt_[static_cast<std::size_t>(key)] == 0) {
      cityPairAt_[static_cast<std::size_t>(key)] = p;
    }
    p = next;
  }
}

std::optional<std::size_t> SearchFiles::CityPairRecord(int city) {
  if (!walked_) {
    WalkCityPairs();
  }
  if (problem_ || city < 0 || city >= static_cast<int>(cityPairAt_.size())) {
    return std::nullopt;
  }
  const std::size_t p = cityPairAt_[static_cast<std::size_t>(city)];
  return p != 0 ? std::optional(p) : std::nullopt;
}

std::span<const std::uint8_t> SearchFiles::CityPairItems(std::size_t p) {
  const data::IndexFile& pairs = *database_.cityPairs;
  // Items past the end of the file are left out.
  const std::size_t first = std::min(p + 2, pairs.Size());
  const std::size_t n = std::min(
      static_cast<std::size_t>(data::ItemCount(pairs, p, data::IndexKind::kCityPair)), pairs.Size() - first);
  const std::span<const std::uint8_t> items(pairs.values.data() + first, n);
  // A record found by CityPairRecord is checked once for the search.
  const int key = pairs.At(p + 1);
  const bool found = key >= 0 && key < static_cast<int>(cityPairAt_.size()) &&
                     cityPairAt_[static_cast<std::size_t>(key)] == p;
  if (found && itemsChecked_[static_cast<std::size_t>(key)]) {
    return items;
  }
  if (std::any_of(items.begin(), items.end(),
                  [](std::uint8_t item) { return item < 1 || item > data::kCityCount; })) {
    Refuse(CityPairPath(), "the record at position " + std::to_string(p) + " lists a city outside the table");
    return {};
  }
  if (found) {
    itemsChecked_.set(static_cast<std::size_t>(key));
  }
  return items;
}

ListedOrigins SearchFiles::ListedFor(int city) {
  ListedOrigins listed;
  const auto p = CityPairRecord(city);
  if (!p) {
    return listed;
  }
  // Word by word: the items of a list mostly come in order.
  std::array<std::uint64_t, 4> words{};
  std::uint64_t word = 0;
  std::size_t at = 0;
  for (const std::uint8_t item : CityPairItems(*p)) {
    if (item >> 6U != at) {
      words[at] |= word;
      word = 0;
      at = item >> 6U;
    }
    word |= std::uint64_t{1} << (item & 63U);
  }
  words[at] |= word;
  for (std::size_t w = words.size(); w-- > 0;) {
    listed = (listed << 64U) | ListedOrigins(words[w]);
  }
  return listed;
}

SearchFiles::Kept SearchFiles::OpenFlightFile(int city) {
  Kept kept;
  const std::string name = database_.dataPrefix + data::FlightFileNameOf(city, database_.onDriveB);
  if (name.size() <= database_.dataPrefix.size()) {
    return kept;
  }
  auto bytes = OpenNamed(name, pathScratch_);
  if (!bytes) {
    return kept;
  }
  char* path = arena_.Take(pathScratch_.size());
  std::copy(pathScratch_.begin(), pathScratch_.end(), path);
  kept.path = std::string_view(path, pathScratch_.size());
  kept.view.reset(arena_.Make<FlightFileView>(std::move(bytes), city, ListedFor(city), &arena_));
  return kept;
}

const FlightFileView& SearchFiles::FlightFileOf(int city) {
  if (city < 0 || city >= static_cast<int>(flights_.size())) {
    return none_;
  }
  const auto at = static_cast<std::size_t>(city);
  if (!opened_[at]) {
    opened_.set(at);
    flights_[at] = OpenFlightFile(city);
  }
  return flights_[at].view ? *flights_[at].view : none_;
}

void SearchFiles::ReadWholeDistanceFile() {
  if (distanceRead_) {
    return;
  }
  Miles(1, 1);  // opens it
  distanceRead_ = true;
  if (distance_) {
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(distance_->Size(), 0));
    distanceBytes_ = std::make_unique_for_overwrite<char[]>(size);
    distanceSize_ = distance_->Read(0, distanceBytes_.get(), size, size);
  }
}

std::string_view SearchFiles::DistanceFile() {
  ReadWholeDistanceFile();
  return {distanceBytes_.get(), distanceSize_};
}

std::string SearchFiles::Unreadable() const {
  const auto problem = Problem();
  return problem ? problem->path : std::string();
}

// The distance file is always in the current directory. A missing one is
// created empty (strict: refused); strict databases want all its records.
int SearchFiles::Miles(int a, int b) {
  if (distanceRead_) {
    return data::DistanceFromBytes({distanceBytes_.get(), distanceSize_}, a, b);
  }
  if (!distanceOpened_) {
    distanceOpened_ = true;
    distance_ = OpenNamed(data::kDistanceFileName, distancePath_);
    if (database_.strict &&
        (!distance_ || distance_->Size() != static_cast<std::int64_t>(kDistanceFileSize))) {
      Refuse(distancePath_,
             distance_ ? "not " + std::to_string(kDistanceFileSize) + " bytes long" : "missing");
      distance_.reset();
    }
  }
  const int record = data::DistanceRecordNumber(a, b);
  if (!distance_ || record == 0) {
    return 0;
  }
  std::array<char, 2> stored{};
  if (distance_->Read(2 * static_cast<std::int64_t>(record - 1), stored.data(), 2, 2) != 2) {
    return 0;
  }
  const auto low = static_cast<std::uint8_t>(stored[0]);
  const auto high = static_cast<std::uint8_t>(stored[1]);
  return data::MilesFromStored(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))));
}

}  // namespace tq::search
