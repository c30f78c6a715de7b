// The flight results window: the list that follows every completed search,
// shown over the main screen below the query form, and the chosen flight
// copied into the selected-flights area. This is guide glue: it takes the
// list windows' part of the program state, which the window shows and keeps.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "lists/guide_lists.h"
#include "lists/list_window.h"
#include "lists/selected_flights.h"
#include "search/engine.h"
#include "search/results_list.h"
#include "state/state.h"

namespace tq::lists {

// The further lines of a chosen connection as the SC/LC/NC switch says:
// its alternative under a "#" mark when alternatives are wanted, else none.
inline FurtherLines ResultsFurtherLines(bool alternatives) {
  return alternatives ? FurtherLines::kAlternative : FurtherLines::kNone;
}

// Shows the results list (as BuildResultsList made it: entries, column
// heading, status text, rectangle) in the list window with the box title
// flag set while it is open; then the city-alias side marker ("TO"/"FR")
// is cleared and a chosen flight line is placed in the
// selected-flights area, its further lines as the two copies of the
// SC/LC/NC switch say (FurtherLinesFor).
ListChoice ShowResultsWindow(const ListScreen& on, const search::ResultsList& list, FurtherLines further,
                             search::SideMarker& sideMarker);
// The same with the side marker as its text: "TO" and "FR" become blanks.
ListChoice ShowResultsWindow(const ListScreen& on, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker);

// The same, then copy (the query the results were found for) becomes the
// last query that the next search may reuse. From the search's glue:
//   search::ResultsList list = search::BuildResultsList(outcome.results, options);
//   lists::ShowFlightResults(on, list, lists::ResultsFurtherLines(query.alternatives), marker,
//                            search::LastSearch{search::CopyOfQuery(query), outcome.results}, lastSearch);
template <typename Query>
ListChoice ShowFlightResults(const ListScreen& on, const search::ResultsList& list, FurtherLines further,
                             search::SideMarker& sideMarker, Query copy, std::optional<Query>& lastQuery) {
  ListChoice choice = ShowResultsWindow(on, list, further, sideMarker);
  lastQuery = std::move(copy);
  return choice;
}

}  // namespace tq::lists
