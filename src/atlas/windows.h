// The route map's windows around the map: the top line with the FROM and
// TO fields, the bottom line with the keys or a message, the keys window
// (F1) and the menu (F10).
#pragma once

#include <optional>

#include "atlas/map_screen.h"
#include "platform/cells.h"

namespace tq::atlas {

// The menu's items, in order.
enum class MenuItem { kCities, kWholeMap, kKeys, kExit };
inline constexpr int kMenuCount = 4;

// The top and bottom lines, and the cursor in the field being typed.
void DrawBars(platform::CellGrid& grid, const Layout& layout, const ScreenState& state, const Look& look);
// The keys window, in the middle of the screen.
void DrawHelp(platform::CellGrid& grid, const Layout& layout, const Look& look);
// The menu under the top line, its bar on item `bar`.
void DrawMenu(platform::CellGrid& grid, int bar, const Look& look);
// The item a letter chooses (its first letter); nullopt for none.
std::optional<MenuItem> MenuItemOfLetter(char letter);
// The item at a bar position (clamped to the menu).
MenuItem MenuItemAt(int bar);

}  // namespace tq::atlas
