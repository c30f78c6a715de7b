// The F5 menu of panel commands: the four clearing commands and ERASE run
// here; CITY PAIRS, MILEAGE, ROUTES, VIEW and SEARCH are handed to their
// own screens. Also the places of the F5 panel's fields.
#pragma once

#include <array>
#include <string>

#include "platform/screen.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

// The F5 panel's fields, in the order of state.panelFields.
enum class PanelField {
  kCity,          // row 3, column 63, 16
  kSecondCity,    // row 4, column 63, 16
  kRow5,          // row 5, column 63, 5
  kCommandLabel,  // row 8, column 59, 8
  kRow6,          // row 6, column 63, 6
  kRow7,          // row 7, column 63, 6
  kAirline,       // row 5, column 75, 3
  kFlightNumber,  // row 6, column 75, 4
  kRow7Right,     // row 7, column 75, 3
  kRow8Right,     // row 8, column 75, 1
};

struct PanelPlace {
  int row, column, width;
};
inline constexpr std::size_t kPanelFieldCount = 10;
inline constexpr std::array<PanelPlace, kPanelFieldCount> kPanelPlaces = {{
    {3, 63, 16},
    {4, 63, 16},
    {5, 63, 5},
    {8, 59, 8},
    {6, 63, 6},
    {7, 63, 6},
    {5, 75, 3},
    {6, 75, 4},
    {7, 75, 3},
    {8, 75, 1},
}};

// The menu: shows it, reads the command typed back and runs it.
void F5Menu(state::State& state, state::Rooms& rooms);

// The commands of the menu that do not open a screen of their own: the
// panel's fields blanked on the screen and in panelFields, the selected
// flights' rows blanked, the last selected flight line blanked.
void ClearPanelFields(platform::TextScreen& screen, std::array<std::string, kPanelFieldCount>& panelFields);
void ClearFlightRows(platform::TextScreen& screen);
void EraseLastFlightLine(platform::TextScreen& screen);

}  // namespace tq::reference
