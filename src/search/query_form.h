// The query form, the guide's main screen, and the screens after it.
#pragma once

#include "app/state.h"

namespace tq::search {

// Shows the query form as the user left it and runs it (and the search and
// results it leads to) until Escape leads back to the main menu.
void RunQueryScreens(app::State& state);

}  // namespace tq::search
