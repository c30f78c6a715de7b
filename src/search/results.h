// The search's results as the results list reads them: coded entries exactly
// as they come from the flight files, and the two none flags.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tq::search {

// A flight entry: the symbol of the file's city, then the 11-symbol record
// (12 bytes).
inline constexpr int kFlightEntryLength = 12;
// A connection entry: four flight entries back to back (48 bytes): the leg
// into the destination, the leg from the origin, the short/late alternative
// and the next alternative; a missing alternative is twelve bytes 0xFE.
inline constexpr int kConnectionEntryLength = 48;
inline constexpr unsigned char kNoAlternativeByte = 0xFE;

struct SearchResults {
  std::vector<std::string> nonStops;     // flight entries, in the search's order
  std::vector<std::string> connections;  // connection entries, in the search's order
  bool nonStopNone = false;              // no non-stop of the city pair at any time
  bool connectionNone = false;           // no connection of the city pair at any time
};

// What the results list needs of the query besides the results.
struct ListOptions {
  bool nonStopOnly = true;                 // the non-stop-only switch is "ON "
  bool alternatives = false;               // alternatives wanted (the SC/LC/NC switch is "OFF")
  bool arrivalTimes = false;               // time-type letter "A" (else "D")
  std::array<int, 3> preferredAirlines{};  // airline indexes, 0 = empty
  std::array<int, 3> preferredCities{};    // city indexes, 0 = empty
};

}  // namespace tq::search
