// The text of the flight results list: the connections in the list's order,
// the item table of non-stop and one-stop lines with their headings and
// placeholders, and what the list window needs besides (its title, status
// text and rectangle). Pure: the results list window shows these values.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/list_item.h"
#include "search/results.h"

namespace tq::search {

inline constexpr int kMaxListedConnections = 15;
inline constexpr int kResultsShownEntries = 11;

// Everything the results window is opened with.
struct ResultsList {
  ItemTable items;         // m entries; entry 1 is the non-stop heading
  std::string title;       // the column heading ending in "SC/NC" (CP437 bytes)
  std::string statusText;  // row 25 while the list is open (78 characters)
  bool boxTitle = true;    // printing the list takes the title while it is open
  int top = 12;
  int left = 2;
  int bottom = 24;
  int right = 79;
  int shownEntries = 0;  // entries visible at once
};

// Sorts by destination, origin and arrival time with the gap-halving
// exchange sort whose tie order the list keeps.
void SortConnections(std::vector<std::string>& connections);

// Moves to the front, in their current order, the connections whose legs fly
// one of the airlines (indexes, 0 = empty); nothing when all three are empty.
void GroupByAirlines(std::vector<std::string>& connections, const std::array<int, 3>& airlines);

// The same for connections through one of the cities (indexes, 0 = empty).
void GroupByCities(std::vector<std::string>& connections, const std::array<int, 3>& cities);

// Sort, then the airline grouping, then the city grouping (which decides).
void OrderConnections(std::vector<std::string>& connections, const ListOptions& options);

// Orders the results' connections in place (they stay in the list's order,
// as the results a reused search starts from) and builds the list of at most
// `limit` connections (the guide's 15), 3 or 6 entries each.
ResultsList BuildResultsList(SearchResults& results, const ListOptions& options,
                             std::size_t limit = kMaxListedConnections);

// True when a chosen line is a flight line to place among the selected
// flights: not empty and its second character is not a blank.
bool IsFlightLine(std::string_view line);

}  // namespace tq::search
