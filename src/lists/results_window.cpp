// The results window: sized to the list (at most eleven entries shown, down
// to row 24), titled with the column heading, and with the status line that
// invites a choice. A chosen flight line (not a heading or placeholder,
// which begin with two blanks) goes to the selected-flights area.
#include "lists/results_window.h"

namespace tq::lists {

namespace {

constexpr int kTop = 12, kLeft = 2, kRight = 79, kLastBottom = 24, kMaxRows = 11;
constexpr std::string_view kStatus =
    "                       Here are Flights You Have Selected                     ";

Colour ColourOf(const state::ColourPair& pair) { return {pair.foreground, pair.background}; }

std::string Rule(int length) { return std::string(static_cast<std::size_t>(length), '\xC4'); }

// A flight line has its first city's letter in its second character.
bool IsFlightLine(const std::string& line) { return line.size() >= 2 && line[1] != ' '; }

}  // namespace

ListColours ListColoursOf(const state::State& state) {
  return {ColourOf(state.windowColours), ColourOf(state.barColours), ColourOf(state.firstAltColours),
          ColourOf(state.secondAltColours)};
}

Rect ResultsRect(int count) {
  return {kTop, kLeft, count <= kMaxRows ? count + kTop + 1 : kLastBottom, kRight};
}

const std::string& ResultsHeading() {
  static const std::string heading = "\xDA" + Rule(1) + "To" + Rule(15) + "From" + Rule(13) + "Leave" +
                                     Rule(2) + "Arrive" + Rule(2) + "A/L" + Rule(3) + "Flt" + Rule(2) +
                                     "Equip" + Rule(3) + "M" + Rule(1) + "SC/NC";
  return heading;
}

ListChoice ShowResultsWindow(state::State& state, const search::ItemTable& items, FurtherLines further,
                             std::string& sideMarker) {
  Rect rect = ResultsRect(static_cast<int>(items.size()));
  state.boxTitle = 1;
  state.statusText = std::string(kStatus);
  ListSettings settings;
  settings.title = ResultsHeading();
  settings.status = state.statusText;
  settings.colours = ListColoursOf(state);
  // No print menu is reachable from this room yet: Alt-P does nothing here.
  const ListChoice choice =
      ListWindow(state.machine, items, rect, state.listWindow, state.screenSave.buffers, settings);
  state.boxTitle = 0;
  if (sideMarker == "FR" || sideMarker == "TO") {
    sideMarker = "  ";
  }
  if (!choice.line1.empty() && IsFlightLine(choice.line1)) {
    PlaceSelectedFlight(state.machine.screen, further, choice.line1, choice.line2, choice.chosenFlightLines,
                        settings.colours);
  }
  return choice;
}

}  // namespace tq::lists
