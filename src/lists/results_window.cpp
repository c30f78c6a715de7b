// The results window: the results list in a list window over the main
// screen (flight mode, since its first entry is the non-stop heading), and
// what follows a choice. Headings and placeholders begin with two blanks and
// are never placed among the selected flights.
#include "lists/results_window.h"

namespace tq::lists {

ListChoice ShowResultsWindow(state::State& state, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker) {
  Rect rect{list.top, list.left, list.bottom, list.right};
  state.boxTitle = true;
  state.statusText = list.statusText;
  ListChoice choice = ShowList(state, list.items, list.title, rect);
  state.boxTitle = false;
  if (sideMarker == "FR" || sideMarker == "TO") {
    sideMarker = "  ";
  }
  if (search::IsFlightLine(choice.line1)) {
    PlaceSelectedFlight(state.machine.screen, further, choice.line1, choice.line2, choice.chosenFlightLines,
                        ListColoursOf(state));
  }
  return choice;
}

}  // namespace tq::lists
