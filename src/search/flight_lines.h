// The 76-character display lines of coded flight entries: the general flight
// line shown by every list of flights and on the itinerary, and the result
// lines of a search's non-stop flights and connections. Pure: the tables are
// the built-in ones, nothing is read or drawn here.
#pragma once

#include <string>
#include <string_view>

namespace tq::search {

inline constexpr int kLineWidth = 76;

// Hours and minutes as counts to the 12-hour form "hh:mmL" (6 characters):
// 0:05 is "12:05A", 12:00 is "12:00P", 13:30 is " 1:30P". Counts outside
// 0..23 and 0..59 (a damaged record) show as "??:?? ".
std::string TwelveHourTime(int hourCount, int minuteCount);

// Flight number of the two counts in 4 characters: 5 is "   5", 105 " 105".
std::string FlightNumberText(int hundredsCount, int unitsCount);

// Display line of flight entry k (1-based) of back-to-back 12-byte entries,
// with the frequency column; a flight whose four time counts are 0 shows
// "   DELETED   " in place of its times. Bytes past the end read as value 1.
std::string FlightLine(int k, std::string_view entries);

// Result line of non-stop entry k: no frequency column, never "DELETED",
// six blanks at the end.
std::string ResultLine(int k, std::string_view entries);

// Line of one part (1 to 4) of connection entry k of back-to-back 48-byte
// entries: the two legs end in two blanks, the alternatives in "SC" or "LC"
// (arrival times) and "NC"; a missing alternative gives its message line.
std::string ConnectionLine(int k, int part, std::string_view entries, bool arrivalTimes);

// True when the 12 bytes are the no-alternative entry (all 0xFE).
bool IsNoAlternative(std::string_view entry);

// Column heading over flight lines (77 characters, code page 437 lines).
std::string FlightLineHeading();
// Column heading over result lines, ending in "SC/NC" (77 characters).
std::string ResultsHeading();

}  // namespace tq::search
