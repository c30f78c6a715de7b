// The query form, the guide's main screen, and the screens after it.
#pragma once

#include "state/rooms.h"
#include "state/state.h"

namespace tq::query {

// Shows the query form as the user left it and runs it (and the search and
// results it leads to) until Escape leads back to the main menu.
void RunQueryScreens(state::State& state, state::Rooms& rooms);

}  // namespace tq::query
