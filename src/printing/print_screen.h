// Printing the screen window: what Alt-P does from a field of the query form
// (the itinerary: the selected flights under the flight window's heading).
#pragma once

#include "state/rooms.h"
#include "state/state.h"

namespace tq::printing {

// Prints the screen window (the print menu and its choices) and returns to
// the caller, which edits the same field again.
void PrintScreenWindow(state::State& state, state::Rooms& rooms);

}  // namespace tq::printing
