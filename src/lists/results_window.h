// The flight results window: the list that follows every completed search,
// shown over the main screen below the query form, and the chosen flight
// copied into the selected-flights area. This is guide glue: it takes the
// parts of the program state that the window shows and keeps.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "lists/list_window.h"
#include "lists/selected_flights.h"
#include "search/list_item.h"
#include "state/state.h"

namespace tq::lists {

// The list colours of the display in use.
ListColours ListColoursOf(const state::State& state);

// The window's rectangle for a list of count entries: rows 12 to count + 13
// (at most 24), columns 2 to 79; it shows min(count, 11) entries.
Rect ResultsRect(int count);

// The window's title: the column heading over the flight lines.
const std::string& ResultsHeading();

// Shows the results list (as the results list builder made it), resets the
// city-alias side marker ("TO"/"FR" become blanks) and places the chosen
// flight; further comes from the two copies of the SC/LC/NC switch.
ListChoice ShowResultsWindow(state::State& state, const search::ItemTable& items, FurtherLines further,
                             std::string& sideMarker);

// The same, then copy (the query the results were found for) becomes the
// last query that the next search may reuse.
template <typename Query>
ListChoice ShowFlightResults(state::State& state, const search::ItemTable& items, FurtherLines further,
                             std::string& sideMarker, Query copy, std::optional<Query>& lastQuery) {
  ListChoice choice = ShowResultsWindow(state, items, further, sideMarker);
  lastQuery = std::move(copy);
  return choice;
}

}  // namespace tq::lists
