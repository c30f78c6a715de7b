// The results window: the results list in a list window over the main
// screen (flight mode, since its first entry is the non-stop heading), and
// what follows a choice. Headings and placeholders begin with two blanks and
// are never placed among the selected flights.
#include "lists/results_window.h"

namespace tq::lists {

namespace {

Colour ColourOf(const state::ColourPair& pair) { return {pair.foreground, pair.background}; }

}  // namespace

ListColours ListColoursOf(const state::State& state) {
  const auto role = [&](state::ColourRole r) { return ColourOf(state::Colour(state.display, r)); };
  return {role(state::ColourRole::kWindow), role(state::ColourRole::kBar),
          role(state::ColourRole::kFirstAlternative), role(state::ColourRole::kSecondAlternative)};
}

ListChoice ShowResultsWindow(state::State& state, const search::ResultsList& list, FurtherLines further,
                             std::string& sideMarker) {
  Rect rect{list.top, list.left, list.bottom, list.right};
  state.boxTitle = true;
  state.statusText = list.statusText;
  ListSettings settings;
  settings.title = list.title;
  settings.status = state.statusText;
  settings.colours = ListColoursOf(state);
  // No print menu is reachable from this room yet: Alt-P does nothing here.
  ListChoice choice =
      ListWindow(state.machine, list.items, rect, state.listWindow, state.screenSave.buffers, settings);
  state.boxTitle = false;
  if (sideMarker == "FR" || sideMarker == "TO") {
    sideMarker = "  ";
  }
  if (search::IsFlightLine(choice.line1)) {
    PlaceSelectedFlight(state.machine.screen, further, choice.line1, choice.line2, choice.chosenFlightLines,
                        settings.colours);
  }
  return choice;
}

}  // namespace tq::lists
