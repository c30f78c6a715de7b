// The aircraft-equipment windows: the F7 list of all aircraft types, and
// the F6 items "TYPE EQUIPMENT" (the types an airline flies) and "LIST
// AIRLINE" (the airlines that fly a type).
#pragma once

#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

// "TYPE EQUIPMENT": an airline from the airline list, then its aircraft.
void ShowTypeEquipment(state::State& state, state::Rooms& rooms);
// "LIST AIRLINE": a type from the equipment list, then its airlines.
void ShowListAirline(state::State& state, state::Rooms& rooms);

}  // namespace tq::reference
