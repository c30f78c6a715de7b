// Index files: decoding, record lookup by linear scan for marker and key, and
// the two item-count conventions (citypair counts items by the count value,
// the other three by value minus one). Also the encoder the database tool
// uses, which refuses what a count symbol cannot express.
#include "data/index_files.h"

#include <algorithm>
#include <array>

#include "data/symbols.h"

namespace tq::data {
namespace {

// Count values stop below the marker so that a count never reads as one.
constexpr int kLargestCountValue = kMarkerValue - 1;

bool CountsByValue(IndexKind kind) { return kind == IndexKind::kCityPair; }

}  // namespace

int IndexFile::At(std::size_t position) const {
  if (position < 1 || position > values.size()) {
    return 0;
  }
  return values[position - 1];
}

std::string_view IndexFileName(IndexKind kind) {
  switch (kind) {
    case IndexKind::kCityPair:
      return "citypair.dta";
    case IndexKind::kAirlineCity:
      return "airlcity.dta";
    case IndexKind::kAirlineEquipment:
      return "airlequi.dta";
    case IndexKind::kEquipmentAirline:
      return "equipair.dta";
  }
  return "";
}

namespace {

// The alphabet is one run of bytes, so a byte's value is its distance from
// the run's start: a loop the compiler turns into vector code.
constexpr bool AlphabetIsOneRun() {
  for (int i = 0; i < kSymbolCount; ++i) {
    if (kAlphabet[static_cast<std::size_t>(i)] != kAlphabet[0] + i) {
      return false;
    }
  }
  return true;
}
static_assert(AlphabetIsOneRun());

}  // namespace

IndexFile DecodeIndexFile(std::string_view bytes) {
  return DecodeIndexFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

IndexFile DecodeIndexFile(std::vector<std::uint8_t>&& bytes) {
  IndexFile file{std::move(bytes)};
  // Bytes outside the alphabet wrap past the count and decode to 0.
  for (std::uint8_t& v : file.values) {
    const auto at = static_cast<std::uint8_t>(v - kAlphabet[0]);
    v = at < kSymbolCount ? static_cast<std::uint8_t>(at + 1) : std::uint8_t{0};
  }
  return file;
}

std::optional<std::size_t> FindIndexRecord(const IndexFile& file, int key) {
  const std::vector<std::uint8_t>& v = file.values;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (v[i] == kMarkerValue && v[i + 1] == key) {
      return i + 1;
    }
  }
  return std::nullopt;
}

int ItemCount(const IndexFile& file, std::size_t p, IndexKind kind) {
  const int value = file.At(p + 2);
  return std::max(0, CountsByValue(kind) ? value : value - 1);
}

std::vector<int> Items(const IndexFile& file, std::size_t p, IndexKind kind) {
  const std::size_t n = static_cast<std::size_t>(ItemCount(file, p, kind));
  std::vector<int> items;
  for (std::size_t i = 0; i < n && p + 3 + i <= file.Size(); ++i) {
    items.push_back(file.At(p + 3 + i));
  }
  return items;
}

std::vector<int> ItemsOf(const IndexFile& file, int key, IndexKind kind) {
  const auto p = FindIndexRecord(file, key);
  if (!p) {
    return {};
  }
  return Items(file, *p, kind);
}

std::size_t NextRecordPosition(const IndexFile& file, std::size_t p, IndexKind kind) {
  return p + 3 + static_cast<std::size_t>(ItemCount(file, p, kind));
}

int MaxItems(IndexKind kind) { return CountsByValue(kind) ? kLargestCountValue : kLargestCountValue - 1; }

std::optional<std::string> EncodeIndexRecord(IndexKind kind, int key, const std::vector<int>& items) {
  const int n = static_cast<int>(items.size());
  if (n > MaxItems(kind) || (CountsByValue(kind) && n == 0)) {
    return std::nullopt;
  }
  const auto isSymbol = [](int v) { return v >= 1 && v < kMarkerValue; };
  if (!isSymbol(key) || !std::all_of(items.begin(), items.end(), isSymbol)) {
    return std::nullopt;
  }
  std::string bytes;
  bytes += EncodeSymbol(kMarkerValue);
  bytes += EncodeSymbol(key);
  bytes += EncodeSymbol(CountsByValue(kind) ? n : n + 1);
  for (int item : items) {
    bytes += EncodeSymbol(item);
  }
  return bytes;
}

}  // namespace tq::data
