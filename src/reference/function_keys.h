// The function-key windows opened from inside a field: the city and airline
// lists, the calendar, the F5 and F6 menus, the equipment list; and the
// label bar on row 25.
#pragma once

#include <string>

#include "platform/keys.h"
#include "platform/screen.h"
#include "state/field_description.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

// Draws the label bar on row 25.
void FunctionKeyBar(platform::TextScreen& screen);

// Opens the window for key F2, F3, F4, F5 or F10. selectKey is the field's
// selection key; chainFlag is 1 only for the TO field (and may be set to 0).
// Returns the entry chosen in the list (empty: none).
std::string FunctionKeyWindow(state::State& state, state::Rooms& rooms, platform::Key key,
                              const state::SelectKey& selectKey, bool& chainFlag);

// The F6 menu of reference tables (key F6; any other key opens nothing).
void MiscReferenceMenu(state::State& state, state::Rooms& rooms, platform::Key key);

// The F7 equipment list; with key F7 a code may be chosen: the line chosen
// (empty: none).
std::string EquipmentListWindow(state::State& state, state::Rooms& rooms, platform::Key key);

}  // namespace tq::reference
