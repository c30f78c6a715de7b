// Drawing the route map. The canvas takes the map area: the mainland's
// outlines first, then the insets' frames are emptied and their own
// outlines drawn, then the routes on top; each cell's colour is that of
// the strongest ink in it. Cities and names are written over the canvas,
// the panel, the fields and the key line around it.
#include "atlas/map_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "atlas/looks.h"
#include "atlas/windows.h"
#include "data/reference_data.h"
#include "data/tables.h"
#include "map/canvas.h"

namespace tq::atlas {

namespace {

constexpr int kPanelWidth = 32;  // its border column and 31 of text
constexpr int kNameWidth = data::kCityNameWidth;

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return std::string(text);
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool InBox(const map::Box& box, map::Point p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// A line between two placed points: only within one part, and never a
// mainland line across an inset.
bool Joins(const std::optional<map::Placed>& a, const std::optional<map::Placed>& b) {
  if (!a || !b || a->region != b->region) {
    return false;
  }
  if (a->region != map::Region::kMainland) {
    return true;
  }
  for (const map::Box& inset : map::InsetFrames()) {
    if (InBox(inset, a->at) || InBox(inset, b->at)) {
      return false;
    }
  }
  return true;
}

void DrawPoints(map::Canvas& canvas, const map::View& view,
                const std::vector<std::optional<map::Placed>>& points, map::Ink ink, bool mainland) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& a = points[i - 1];
    const auto& b = points[i];
    if (Joins(a, b) && (a->region == map::Region::kMainland) == mainland) {
      const map::Dot p = view.ToDots(a->at), q = view.ToDots(b->at);
      canvas.Line(p.x, p.y, q.x, q.y, ink);
    }
  }
}

map::Ink InkOf(map::OutlineKind kind) {
  switch (kind) {
    case map::OutlineKind::kLand:
      return kLandInk;
    case map::OutlineKind::kBorder:
      return kBorderInk;
    case map::OutlineKind::kState:
      break;
  }
  return kStateInk;
}

map::LatLon PlaceOf(int city) {
  const data::CityFacts& facts = data::kCityFacts[static_cast<std::size_t>(city - 1)];
  return {facts.latitude, facts.longitude};
}

std::vector<std::optional<map::Placed>> ArcPoints(int a, int b) {
  std::vector<std::optional<map::Placed>> points;
  for (const map::LatLon& p : map::GreatCircle(PlaceOf(a), PlaceOf(b))) {
    points.push_back(map::Project(p));
  }
  return points;
}

// The routes to draw: (other city, ink), the chosen one last so it is on top.
std::vector<std::pair<int, map::Ink>> Arcs(const ScreenState& state, int chosen) {
  std::vector<std::pair<int, map::Ink>> arcs;
  if (state.pair) {
    for (const Connection& via : state.pair->via) {
      arcs.emplace_back(via.city, via.city == chosen ? kChosenInk : kViaInk);
    }
    if (state.pair->nonStops > 0) {
      arcs.emplace_back(state.pair->to, kNonStopInk);
    }
  } else if (state.routes) {
    for (const Destination& d : state.routes->destinations) {
      arcs.emplace_back(d.city, d.city == chosen ? kChosenInk : kRouteInk);
    }
  }
  std::stable_sort(arcs.begin(), arcs.end(),
                   [](const auto& x, const auto& y) { return x.second < y.second; });
  return arcs;
}

void DrawRoutes(map::Canvas& canvas, const map::View& view, const ScreenState& state, int chosen) {
  for (const auto& [city, ink] : Arcs(state, chosen)) {
    for (const bool mainland : {true, false}) {
      if (state.pair && city != state.pair->to) {
        // A connection: two legs through the connecting city.
        DrawPoints(canvas, view, ArcPoints(state.from, city), ink, mainland);
        DrawPoints(canvas, view, ArcPoints(city, state.to), ink, mainland);
      } else {
        DrawPoints(canvas, view, ArcPoints(state.from, city), ink, mainland);
      }
    }
  }
}

// The insets' frames in dots, emptied of the mainland, then outlined.
void DrawInsetFrames(map::Canvas& canvas, const map::View& view) {
  for (const map::Box& box : map::InsetFrames()) {
    const map::Dot a = view.ToDots({box.left, box.top}), b = view.ToDots({box.right, box.bottom});
    canvas.ClearCells(static_cast<int>(a.x) / 2, static_cast<int>(a.y) / 4, static_cast<int>(b.x) / 2,
                      static_cast<int>(b.y) / 4);
    canvas.Line(a.x, a.y, b.x, a.y, kFrameInk);
    canvas.Line(b.x, a.y, b.x, b.y, kFrameInk);
    canvas.Line(b.x, b.y, a.x, b.y, kFrameInk);
    canvas.Line(a.x, b.y, a.x, a.y, kFrameInk);
  }
}

}  // namespace

map::Canvas DrawMapCanvas(const Layout& layout, const map::View& view,
                          const std::vector<ProjectedOutline>& outlines, const ScreenState& state,
                          int chosen) {
  map::Canvas canvas(layout.mapCols, layout.mapRows);
  for (const ProjectedOutline& outline : outlines) {
    DrawPoints(canvas, view, outline.points, InkOf(outline.kind), true);
  }
  DrawInsetFrames(canvas, view);
  for (const ProjectedOutline& outline : outlines) {
    DrawPoints(canvas, view, outline.points, InkOf(outline.kind), false);
  }
  DrawRoutes(canvas, view, state, chosen);
  return canvas;
}

namespace {

void DrawCanvas(platform::CellGrid& grid, const Layout& layout, const map::View& view,
                const std::vector<ProjectedOutline>& outlines, const ScreenState& state, const Look& look,
                int chosen) {
  const map::Canvas canvas = DrawMapCanvas(layout, view, outlines, state, chosen);
  const auto& inks = InkAttrs(look);
  for (int r = 0; r < layout.mapRows; ++r) {
    for (int c = 0; c < layout.mapCols; ++c) {
      grid.Put(layout.mapTop + r, layout.mapLeft + c, canvas.Glyph(c, r, look.unicode),
               inks[canvas.InkAt(c, r)]);
    }
  }
}

// Map cells taken by a city's dot or a name, and how firmly: the name of a
// city of the chosen routes may cover the dot of a city of none.
enum class Hold : std::uint8_t { kFree, kWeak, kFirm };

class Taken {
 public:
  explicit Taken(const Layout& layout)
      : layout_(layout), cells_(static_cast<std::size_t>(layout.mapRows * layout.mapCols), Hold::kFree) {}
  // True when every cell is inside the map and held less than `by` would hold it.
  bool Free(int row, int col, int width, Hold by = Hold::kWeak) const {
    for (int c = col; c < col + width; ++c) {
      if (!Inside(row, c) || cells_[Index(row, c)] >= by) {
        return false;
      }
    }
    return true;
  }
  void Take(int row, int col, int width, Hold hold = Hold::kFirm) {
    for (int c = col; c < col + width; ++c) {
      if (Inside(row, c)) {
        cells_[Index(row, c)] = std::max(cells_[Index(row, c)], hold);
      }
    }
  }

 private:
  bool Inside(int row, int col) const {
    return row >= layout_.mapTop && row < layout_.mapTop + layout_.mapRows && col >= layout_.mapLeft &&
           col < layout_.mapLeft + layout_.mapCols;
  }
  std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>((row - layout_.mapTop) * layout_.mapCols + col - layout_.mapLeft);
  }
  const Layout& layout_;
  std::vector<Hold> cells_;
};

struct CityCell {
  int city;
  int row;
  int col;
};

// The cities in sight and their cells, the chosen and their routes' cities first.
std::vector<CityCell> VisibleCities(const Layout& layout, const map::View& view,
                                    const std::vector<int>& cities, const ScreenState& state) {
  std::vector<int> order;
  for (const int city : {state.from, state.to}) {
    if (city != 0) {
      order.push_back(city);
    }
  }
  for (const int city : PanelCities(state)) {
    order.push_back(city);
  }
  for (const int city : cities) {
    order.push_back(city);
  }
  std::vector<CityCell> cells;
  std::vector<bool> seen(data::kCityCount + 1, false);
  for (const int city : order) {
    if (seen[static_cast<std::size_t>(city)]) {
      continue;
    }
    seen[static_cast<std::size_t>(city)] = true;
    const auto placed = CityPlace(city);
    if (!placed) {
      continue;
    }
    const map::Dot dot = view.ToDots(placed->at);
    if (!view.Shows(dot)) {
      continue;
    }
    cells.push_back(
        {city, layout.mapTop + static_cast<int>(dot.y) / 4, layout.mapLeft + static_cast<int>(dot.x) / 2});
  }
  return cells;
}

void DrawCities(platform::CellGrid& grid, const Layout& layout, const map::View& view,
                const std::vector<int>& cities, const ScreenState& state, const Look& look) {
  const std::vector<CityCell> cells = VisibleCities(layout, view, cities, state);
  const std::vector<int> panel = PanelCities(state);
  const auto important = [&](int city) { return std::find(panel.begin(), panel.end(), city) != panel.end(); };
  Taken taken(layout);
  for (const CityCell& c : cells) {
    if (!taken.Free(c.row, c.col, 1)) {
      continue;
    }
    const bool firm = state.from == 0 || c.city == state.from || c.city == state.to || important(c.city);
    taken.Take(c.row, c.col, 1, firm ? Hold::kFirm : Hold::kWeak);
    const bool chosen = c.city == state.from || c.city == state.to;
    const char32_t mark = chosen ? (look.unicode ? U'\u25C9' : U'@') : (look.unicode ? U'\u2022' : U'o');
    grid.Put(c.row, c.col, mark,
             Attr(look, chosen ? Role::kChosenCity : (important(c.city) ? Role::kRouteCity : Role::kCity)));
  }
  for (const CityCell& c : cells) {
    // With a city chosen only the cities of its routes are named, so that
    // the arcs stay in sight.
    if (state.from != 0 && c.city != state.from && c.city != state.to && !important(c.city)) {
      continue;
    }
    const std::string name = Trimmed(data::CityName(c.city));
    const int width = static_cast<int>(name.size());
    // Right of the dot, left of it, or above or below it, a blank kept
    // between names; a name that fits nowhere is left out.
    struct Place {
      int row, col, checkFrom, checkWidth;
    };
    const std::array<Place, 4> places = {{{c.row, c.col + 1, c.col + 1, width + 1},
                                          {c.row, c.col - width, c.col - width - 1, width + 1},
                                          {c.row - 1, c.col - width / 2, c.col - width / 2 - 1, width + 2},
                                          {c.row + 1, c.col - width / 2, c.col - width / 2 - 1, width + 2}}};
    const auto place = std::find_if(places.begin(), places.end(), [&](const Place& p) {
      return taken.Free(p.row, p.checkFrom, p.checkWidth, state.from != 0 ? Hold::kFirm : Hold::kWeak);
    });
    if (place == places.end()) {
      continue;
    }
    taken.Take(place->row, place->checkFrom, place->checkWidth);
    const bool bright = c.city == state.from || c.city == state.to || important(c.city);
    grid.Text(place->row, place->col, name, Attr(look, bright ? Role::kChosenLabel : Role::kLabel));
  }
}

std::string Number(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, std::min(value, width >= 5 ? 99999 : 999));
  return text;
}

std::vector<std::string> PanelHead(const ScreenState& state) {
  const std::string from = " " + Trimmed(data::CityName(state.from));
  if (state.pair) {
    const PairRoute& p = *state.pair;
    const std::size_t via = p.via.size();
    return {from, " TO " + Trimmed(data::CityName(p.to)),
            " " + std::to_string(p.miles) + " MILES, " + std::to_string(p.nonStops) + " NON-STOPS A WEEK",
            via == 0 ? " NO CONNECTING CITY"
                     : " " + std::to_string(via) + (via == 1 ? " CONNECTING CITY" : " CONNECTING CITIES"),
            " VIA              MILES /WK /WK"};
  }
  const std::size_t n = state.routes ? state.routes->destinations.size() : 0;
  return {
      from,
      n == 0 ? " NO NON-STOP ROUTES" : " NON-STOP TO " + std::to_string(n) + (n == 1 ? " CITY" : " CITIES"),
      "", " TO               MILES  /WEEK"};
}

std::string PanelLine(const ScreenState& state, std::size_t i) {
  if (state.pair) {
    const Connection& c = state.pair->via[i];
    return " " + Padded(std::string(data::CityName(c.city)), kNameWidth) + " " + Number(c.miles, 5) + " " +
           Number(c.firstLeg, 3) + " " + Number(c.secondLeg, 3);
  }
  const Destination& d = state.routes->destinations[i];
  return " " + Padded(std::string(data::CityName(d.city)), kNameWidth) + " " + Number(d.miles, 5) + "  " +
         Number(d.perWeek, 5);
}

void DrawPanel(platform::CellGrid& grid, const Layout& layout, const ScreenState& state, const Look& look) {
  if (layout.panelLeft == 0) {
    return;
  }
  const int width = layout.cols - layout.panelLeft;
  grid.Fill(layout.mapTop, layout.panelLeft, layout.rows - 1, layout.cols, Attr(look, Role::kPanel));
  for (int r = layout.mapTop; r < layout.rows; ++r) {
    grid.Put(r, layout.panelLeft, look.unicode ? U'\u2502' : U'|', Attr(look, Role::kPanel));
  }
  const std::vector<std::string> head = PanelHead(state);
  int row = layout.mapTop;
  for (const std::string& line : head) {
    grid.Text(row++, layout.panelLeft + 1, Padded(line, static_cast<std::size_t>(width)).substr(0, width),
              Attr(look, Role::kHeading));
  }
  const std::size_t count = PanelCities(state).size();
  for (int i = state.panelTop; i < static_cast<int>(count) && row < layout.rows; ++i, ++row) {
    const bool bar = i == state.choice;
    grid.Text(row, layout.panelLeft + 1,
              Padded(PanelLine(state, static_cast<std::size_t>(i)), static_cast<std::size_t>(width)),
              Attr(look, bar ? Role::kPanelBar : Role::kPanel));
  }
}

}  // namespace

std::vector<ProjectedOutline> ProjectOutlines(const std::vector<map::Outline>& outlines) {
  std::vector<ProjectedOutline> projected;
  projected.reserve(outlines.size());
  for (const map::Outline& outline : outlines) {
    ProjectedOutline p{outline.kind, {}};
    p.points.reserve(outline.points.size() + 1);
    for (const map::LatLon& point : outline.points) {
      p.points.push_back(map::Project(point));
    }
    if (outline.kind == map::OutlineKind::kLand && !outline.points.empty()) {
      p.points.push_back(p.points.front());  // a ring closes
    }
    projected.push_back(std::move(p));
  }
  return projected;
}

std::optional<map::Placed> CityPlace(int city) {
  if (city < 1 || city > data::kCityCount) {
    return std::nullopt;
  }
  return map::Project(PlaceOf(city));
}

Layout LayoutFor(int rows, int cols, bool panel) {
  Layout layout;
  layout.rows = rows;
  layout.cols = cols;
  layout.mapRows = rows - 2;
  layout.mapCols = cols;
  if (panel) {
    layout.panelLeft = cols - kPanelWidth + 1;
    layout.mapCols = layout.panelLeft - 1;
  }
  return layout;
}

std::vector<int> PanelCities(const ScreenState& state) {
  std::vector<int> cities;
  if (state.pair) {
    for (const Connection& c : state.pair->via) {
      cities.push_back(c.city);
    }
  } else if (state.routes) {
    for (const Destination& d : state.routes->destinations) {
      cities.push_back(d.city);
    }
  }
  return cities;
}

int PanelRows(const Layout& layout, const ScreenState& state) {
  return std::max(1, layout.rows - layout.mapTop - static_cast<int>(PanelHead(state).size()));
}

void DrawScreen(platform::CellGrid& grid, const Layout& layout, const map::View& view,
                const std::vector<ProjectedOutline>& outlines, const std::vector<int>& cities,
                const ScreenState& state, const Look& look) {
  grid = platform::CellGrid(layout.rows, layout.cols, InkAttrs({})[kNoInk]);
  const std::vector<int> panel = PanelCities(state);
  const int chosen =
      state.choice < static_cast<int>(panel.size()) ? panel[static_cast<std::size_t>(state.choice)] : 0;
  DrawCanvas(grid, layout, view, outlines, state, look, chosen);
  DrawCities(grid, layout, view, cities, state, look);
  DrawPanel(grid, layout, state, look);
  DrawBars(grid, layout, state, look);
  if (state.menuBar) {
    DrawMenu(grid, *state.menuBar, look);
  }
  if (state.help) {
    DrawHelp(grid, layout, look);
  }
}

}  // namespace tq::atlas
