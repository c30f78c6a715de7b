// The four index files ("citypair.dta", "airlcity.dta", "airlequi.dta",
// "equipair.dta"): records of marker, key, item count and items, laid end to
// end, decoded into symbol values with positions counted from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::data {

enum class IndexKind { kCityPair, kAirlineCity, kAirlineEquipment, kEquipmentAirline };

inline constexpr IndexKind kIndexKinds[] = {IndexKind::kCityPair, IndexKind::kAirlineCity,
                                            IndexKind::kAirlineEquipment, IndexKind::kEquipmentAirline};

// A decoded index file: one symbol value per byte (values fit a byte: 0 to
// 218), so that a file costs no more memory decoded than as bytes.
struct IndexFile {
  std::vector<std::uint8_t> values;
  // Value at a 1-based position; 0 outside the file.
  int At(std::size_t position) const;
  std::size_t Size() const { return values.size(); }
};

// The file name of an index file ("citypair.dta", ...).
std::string_view IndexFileName(IndexKind kind);
// Decodes a whole file's bytes, one symbol value per byte.
IndexFile DecodeIndexFile(std::string_view bytes);
// The same for bytes already read into the file's values, decoded where
// they lie (no second copy of the file).
IndexFile DecodeIndexFile(std::vector<std::uint8_t>&& bytes);
// Position of the first marker directly followed by key, scanning position by
// position; nullopt when there is none.
std::optional<std::size_t> FindIndexRecord(const IndexFile& file, int key);
// Number of items of the record at p by the file's convention (citypair: the
// count value; the others: value minus one); never negative.
int ItemCount(const IndexFile& file, std::size_t p, IndexKind kind);
// The record's items (positions p + 3 onward); items past the end of the file
// are left out.
std::vector<int> Items(const IndexFile& file, std::size_t p, IndexKind kind);
// The items of key's record, or none when the key has no record.
std::vector<int> ItemsOf(const IndexFile& file, int key, IndexKind kind);
// Position just after the record at p (where the next record's marker is).
std::size_t NextRecordPosition(const IndexFile& file, std::size_t p, IndexKind kind);
// Largest number of items a record of this kind can state.
int MaxItems(IndexKind kind);
// Coded bytes of one record; nullopt when the items cannot be counted by the
// kind's count symbol (too many, or none for citypair) or a value has no symbol.
std::optional<std::string> EncodeIndexRecord(IndexKind kind, int key, const std::vector<int>& items);

}  // namespace tq::data
