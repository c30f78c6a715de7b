// The flight results window: the list that follows every completed search,
// shown over the main screen below the query form, and the chosen flight
// copied into the selected-flights area. This is guide glue: it takes the
// parts of the program state that the window shows and keeps.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "lists/guide_lists.h"
#include "lists/list_window.h"
#include "lists/selected_flights.h"
#include "search/results_list.h"
#include "state/state.h"

namespace tq::lists {

// Shows the results list (as BuildResultsList made it: entries, column
// heading, status text, rectangle) in the list window with the box title
// flag set while it is open; then the city-alias side marker "TO"/"FR"
// becomes two blanks and a chosen flight line is placed in the
// selected-flights area, its further lines as the two copies of the
// SC/LC/NC switch say (FurtherLinesFor).
ListChoice ShowResultsWindow(state::State& state, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker);

// The same, then copy (the query the results were found for) becomes the
// last query that the next search may reuse.
template <typename Query>
ListChoice ShowFlightResults(state::State& state, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker, Query copy, std::optional<Query>& lastQuery) {
  ListChoice choice = ShowResultsWindow(state, list, further, sideMarker);
  lastQuery = std::move(copy);
  return choice;
}

}  // namespace tq::lists
