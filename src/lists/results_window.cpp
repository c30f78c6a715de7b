// The results window: the results list in a list window over the main
// screen (flight mode, since its first entry is the non-stop heading), and
// what follows a choice. Headings and placeholders begin with two blanks and
// are never placed among the selected flights.
#include "lists/results_window.h"

namespace tq::lists {

ListChoice ShowResultsWindow(const ListScreen& on, const search::ResultsList& list, FurtherLines further,
                             search::SideMarker& sideMarker) {
  Rect rect{list.top, list.left, list.bottom, list.right};
  on.values.boxTitle = true;
  on.values.statusText = list.statusText;
  ListChoice choice = ShowList(on, list.items, list.title, rect);
  on.values.boxTitle = false;
  sideMarker = search::SideMarker::kNone;
  if (search::IsFlightLine(choice.line1)) {
    PlaceSelectedFlight(on.machine.screen, further, choice.line1, choice.line2, choice.chosenFlightLines,
                        ListColoursOf(on.display));
  }
  return choice;
}

ListChoice ShowResultsWindow(const ListScreen& on, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker) {
  search::SideMarker marker = sideMarker == "TO"   ? search::SideMarker::kTo
                              : sideMarker == "FR" ? search::SideMarker::kFrom
                                                   : search::SideMarker::kNone;
  ListChoice choice = ShowResultsWindow(on, list, further, marker);
  if (sideMarker == "TO" || sideMarker == "FR") {
    sideMarker = "  ";
  }
  return choice;
}

}  // namespace tq::lists
