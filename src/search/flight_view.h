// A flight file held in memory for one search: the records as the header
// counts them (bytes past the end read as the first symbol, as a read that
// yields no byte does), with the record numbers of each origin so that the
// scans visit only the records they would test when reading one by one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tq::search {

class FlightFileView {
 public:
  explicit FlightFileView(std::string bytes);

  // Records the header counts (0 for a header below zero).
  int Count() const { return count_; }
  // The 11 bytes of record k (1 to Count()).
  std::string_view Record(int k) const;
  // Symbol value of position p (1 to 11) of record k.
  int Value(int k, int p) const { return values_[Offset(k) + static_cast<std::size_t>(p - 1)]; }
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

  // Numbers of the records with this origin value, ascending.
  const std::vector<int>& WithOrigin(int origin) const;
  // The first record whose origin value is at least origin; Count() + 1 when
  // there is none.
  int FirstAtLeast(int origin) const;

 private:
  static std::size_t Offset(int k) { return 4 + 11 * static_cast<std::size_t>(k - 1); }

  std::string bytes_;
  std::vector<unsigned char> values_;
  int count_ = 0;
  std::array<std::vector<int>, 219> byOrigin_{};
  std::array<int, 220> firstAtLeast_{};
};

}  // namespace tq::search
