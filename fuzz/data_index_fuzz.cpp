// Index-file reader on arbitrary bytes: lookups of every key that has a
// record (and of keys that have none) find the first record of the key,
// under every count convention, and record walks stay inside the decoded
// file. The keys to look up come from one pass over the file, so that an
// input costs a scan per key it holds rather than one per possible key.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "data/index_files.h"
#include "data/symbols.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Each key that follows a marker, with the 1-based position of that marker.
std::map<int, std::size_t> FirstRecords(const tq::data::IndexFile& file) {
  std::map<int, std::size_t> first;
  for (std::size_t i = 0; i + 1 < file.values.size(); ++i) {
    if (file.values[i] == tq::data::kMarkerValue) first.emplace(file.values[i + 1], i + 1);
  }
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq::data;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const IndexFile file = DecodeIndexFile(bytes);
  std::map<int, std::size_t> first = FirstRecords(file);
  // Keys outside the symbols and one that has no record here.
  for (const int absent : {-1, 0, kMarkerValue + 2}) first.emplace(absent, 0);
  for (int key = 1; key < kMarkerValue; ++key) {
    if (first.emplace(key, 0).second) break;
  }
  std::size_t turn = 0;
  for (const auto& [key, position] : first) {
    const std::optional<std::size_t> found = FindIndexRecord(file, key);
    Require(found.value_or(0) == position);
    const IndexKind asked = kIndexKinds[turn++ % std::size(kIndexKinds)];
    const auto items = ItemsOf(file, key, asked);
    Require(items.size() <= file.Size());
    if (!found) {
      Require(items.empty());
      continue;
    }
    for (const IndexKind kind : kIndexKinds) {
      const auto own = Items(file, *found, kind);
      Require(own.size() <= file.Size() &&
              own.size() <= static_cast<std::size_t>(ItemCount(file, *found, kind)));
      if (kind == asked) Require(own == items);
    }
  }
  for (const IndexKind kind : kIndexKinds) {
    std::size_t steps = 0;
    for (std::size_t p = 1; p <= file.Size() && steps <= file.Size(); ++steps) {
      if (file.At(p) != kMarkerValue) break;
      (void)Items(file, p, kind);
      p = NextRecordPosition(file, p, kind);
    }
  }
  return 0;
}
