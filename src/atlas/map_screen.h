// The route map's screen: the outlines on a dot canvas, the cities as dots
// with their names where they fit, a city's routes or the route between
// two cities as great-circle arcs, a side panel of destinations, the FROM
// and TO fields on the top line and the keys or a message on the bottom
// line. Drawn into a cell grid of the terminal's size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "atlas/routes.h"
#include "map/canvas.h"
#include "map/outlines.h"
#include "map/projection.h"
#include "platform/cells.h"

namespace tq::atlas {

// The outlines projected once, each point with the part of the map it is on.
struct ProjectedOutline {
  map::OutlineKind kind;
  std::vector<std::optional<map::Placed>> points;
};
std::vector<ProjectedOutline> ProjectOutlines(const std::vector<map::Outline>& outlines);

// Where a city lies on the map; nullopt for a city off every part.
std::optional<map::Placed> CityPlace(int city);

// Where the parts of the screen are, for a terminal size.
struct Layout {
  int rows = 25, cols = 80;
  int mapTop = 2, mapLeft = 1, mapRows = 23, mapCols = 80;  // cells
  int panelLeft = 0;                                        // the panel's border column; 0: no panel
};
// The layout of a terminal size, with or without the side panel.
Layout LayoutFor(int rows, int cols, bool panel);

enum class Field { kFrom, kTo };

// What the screen shows besides the map.
struct ScreenState {
  int from = 0;  // chosen cities (0: none)
  int to = 0;
  std::optional<CityRoutes> routes;  // of from, while no to
  std::optional<PairRoute> pair;     // of from and to
  int choice = 0;                    // the panel's destination under the bar
  int panelTop = 0;                  // the first destination the panel shows
  Field field = Field::kFrom;
  std::string typed;           // the field being typed, "" when not
  bool typing = false;         // the active field shows typed instead of its city
  std::string message;         // on the bottom line instead of the keys
  bool help = false;           // the keys window
  std::optional<int> menuBar;  // the menu, open with its bar on this item
};

struct Look {
  bool unicode = true;
  bool mono = false;
};

// The cities the panel lists (the destinations, or the connecting cities).
std::vector<int> PanelCities(const ScreenState& state);
// How many destinations the panel shows at once.
int PanelRows(const Layout& layout, const ScreenState& state);

// The map area's canvas: outlines, insets and the routes; chosen is the
// panel's city under the bar (0: none).
map::Canvas DrawMapCanvas(const Layout& layout, const map::View& view,
                          const std::vector<ProjectedOutline>& outlines, const ScreenState& state,
                          int chosen);

// Draws the whole screen.
void DrawScreen(platform::CellGrid& grid, const Layout& layout, const map::View& view,
                const std::vector<ProjectedOutline>& outlines, const std::vector<int>& cities,
                const ScreenState& state, const Look& look);

}  // namespace tq::atlas
