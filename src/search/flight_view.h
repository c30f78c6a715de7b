// A flight file held in memory for one search: the records as the header
// counts them (bytes past the end read as the first symbol, as a read that
// yields no byte does), read in place through the symbol alphabet, and, for
// files that a search reads many times, where each origin's records lie.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/symbols.h"

namespace tq::search {

// Symbol value of every byte (0 for a byte outside the alphabet).
inline constexpr std::array<std::uint8_t, 256> kValueOfByte = [] {
  std::array<std::uint8_t, 256> v{};
  for (int i = 0; i < data::kSymbolCount; ++i)
    v[data::kAlphabet[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i + 1);
  return v;
}();

// Where the records of each origin value lie in a file (0 for none).
struct OriginIndex {
  std::array<int, 219> first{};         // first record with the origin
  std::array<int, 219> last{};          // last record with the origin
  std::array<int, 220> firstAtLeast{};  // first record whose origin is at least the value (Count() + 1: none)
};

class FlightFileView {
 public:
  // A whole file: size bytes at bytes.
  FlightFileView(std::unique_ptr<char[]> bytes, std::size_t size);
  // The same over bytes that stay the caller's and outlive the view (bytes
  // short of the header's count are copied, padded).
  FlightFileView(const char* bytes, std::size_t size);

  // Records the header counts (0 for a header below zero).
  int Count() const { return count_; }
  // The 11 bytes of record k (1 to Count()).
  std::string_view Record(int k) const;
  // Symbol value of position p (1 to 11) of record k.
  int Value(int k, int p) const {
    return kValueOfByte[static_cast<std::uint8_t>(data_[Offset(k) + static_cast<std::size_t>(p - 1)])];
  }
  int Origin(int k) const { return Value(k, 1); }
  int Frequency(int k) const { return Value(k, 2); }
  int Airline(int k) const { return Value(k, 7); }
  // Departure and arrival as HHMM (100 x hour count + minute count).
  int Departure(int k) const { return 100 * (Value(k, 3) - 1) + Value(k, 4) - 1; }
  int Arrival(int k) const { return 100 * (Value(k, 5) - 1) + Value(k, 6) - 1; }
  // Both counts of the departure (or arrival) are 0: 0:00.
  bool DepartsAtMidnight(int k) const { return Value(k, 3) == 1 && Value(k, 4) == 1; }
  bool ArrivesAtMidnight(int k) const { return Value(k, 5) == 1 && Value(k, 6) == 1; }
  // All four time counts 0.
  bool IsDeleted(int k) const { return DepartsAtMidnight(k) && ArrivesAtMidnight(k); }
  // Same airline and flight number (positions 7 to 9).
  bool SameFlight(int k, int airline, int hundreds, int units) const {
    return Airline(k) == airline && Value(k, 8) == hundreds && Value(k, 9) == units;
  }

  // The origins' places, worked out on first use (one pass over the file).
  const OriginIndex& Index() const;
  bool Indexed() const { return indexed_; }
  // The first and the last record with an origin (0 for none): from the
  // index, or for a file read for one origin only, found by reading from
  // the first record on (from the last one back) until one is met.
  int FirstWithOrigin(int origin) const;
  int LastWithOrigin(int origin) const;

 private:
  static std::size_t Offset(int k) { return 4 + 11 * static_cast<std::size_t>(k - 1); }

  void PadToCount(std::size_t size);

  std::unique_ptr<char[]> owned_;
  const char* data_ = nullptr;
  int count_ = 0;
  mutable bool indexed_ = false;
  mutable OriginIndex index_;
  mutable int memoOrigin_ = -1;  // the origin of the two found below
  mutable int memoFirst_ = -1, memoLast_ = -1;
};

// Reads the records from the first on as a scan for an origin does and
// visits those of the wanted origin: a record for which skip(k) holds is
// passed over; otherwise reading ends at the first record whose origin is
// bound or more. An indexed file starts at the wanted origin's first record
// once no record before it could have ended the reading.
template <typename Skip, typename Visit>
void ReadOrigin(const FlightFileView& file, int wanted, int bound, Skip skip, Visit visit) {
  if (wanted < 0 || wanted > 218) return;
  int from = 1;
  int to = file.Count();
  if (file.Indexed()) {
    const OriginIndex& index = file.Index();
    if (index.first[static_cast<std::size_t>(wanted)] == 0) return;
    from = index.first[static_cast<std::size_t>(wanted)];
    to = index.last[static_cast<std::size_t>(wanted)];
    const int stop = index.firstAtLeast[static_cast<std::size_t>(std::min(bound, 219))];
    for (int k = stop; k < from; ++k) {
      if (file.Origin(k) >= bound && !skip(k)) return;
    }
  }
  for (int k = from; k <= to; ++k) {
    // Another origin below the bound is passed over, skipped or not.
    const int origin = file.Origin(k);
    if (origin != wanted && origin < bound) continue;
    if (skip(k)) continue;
    if (origin >= bound) return;
    visit(k);
  }
}

}  // namespace tq::search
