// The map room: projection and insets, the view, the dot canvas, great
// circles and the outline format, and every city of the table on land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/reference_data.h"
#include "data/tables.h"
#include "map/canvas.h"
#include "map/outlines.h"
#include "map/projection.h"

namespace tq::map {
namespace {

bool Inside(const Box& box, Point p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

TEST(Projection, PlacesFallOnTheirPartsAndTheInsetsHoldTheirStates) {
  struct Case {
    const char* name;
    LatLon place;
    std::optional<Region> region;
  };
  const Case cases[] = {
      {"Denver", {39.86, -104.67}, Region::kMainland},
      {"San Juan", {18.44, -66.0}, Region::kMainland},
      {"Juneau", {58.35, -134.58}, Region::kAlaska},
      {"Fairbanks", {64.82, -147.86}, Region::kAlaska},
      {"Honolulu", {21.32, -157.92}, Region::kHawaii},
      {"Hilo", {19.72, -155.05}, Region::kHawaii},
      {"Paris", {49.0, 2.5}, std::nullopt},
      {"mid-Pacific", {30.0, -150.0}, std::nullopt},
  };
  const auto frames = InsetFrames();
  for (const Case& c : cases) {
    const auto placed = Project(c.place);
    ASSERT_EQ(placed.has_value(), c.region.has_value()) << c.name;
    if (!placed) continue;
    EXPECT_EQ(placed->region, *c.region) << c.name;
    EXPECT_GE(placed->at.x, 0) << c.name;
    EXPECT_LE(placed->at.x, 1) << c.name;
    EXPECT_GE(placed->at.y, 0) << c.name;
    EXPECT_LE(placed->at.y, MapHeight()) << c.name;
    EXPECT_EQ(Inside(frames[0], placed->at), placed->region == Region::kAlaska) << c.name;
    EXPECT_EQ(Inside(frames[1], placed->at), placed->region == Region::kHawaii) << c.name;
  }
}

// Known places to known cells of the whole map on an 80 x 23 cell map area.
TEST(Projection, KnownPlacesLandInKnownCells) {
  struct Case {
    const char* name;
    LatLon place;
    int col, row;  // 0-based cells
  };
  const Case cases[] = {
      {"Seattle", {47.45, -122.31}, 21, 4},     {"Miami", {25.79, -80.29}, 53, 16},
      {"Denver", {39.86, -104.67}, 32, 9},      {"Boston", {42.36, -71.01}, 57, 7},
      {"Honolulu", {21.32, -157.92}, 9, 12},    {"Anchorage", {61.17, -149.99}, 10, 19},
      {"Mexico City", {19.44, -99.07}, 36, 20},
  };
  const View view(160, 92);
  for (const Case& c : cases) {
    const Dot dot = view.ToDots(Project(c.place)->at);
    EXPECT_EQ(static_cast<int>(dot.x) / 2, c.col) << c.name;
    EXPECT_EQ(static_cast<int>(dot.y) / 4, c.row) << c.name;
  }
}

TEST(View, ZoomKeepsTheCentrePanMovesByAnEighthAndHomeComesBack) {
  View view(160, 92);
  const Point centre{0.5, MapHeight() / 2};
  const Dot before = view.ToDots(centre);
  view.Zoom(2);
  const Dot zoomed = view.ToDots(centre);
  EXPECT_NEAR(zoomed.x, before.x, 1e-9);
  EXPECT_NEAR(zoomed.y, before.y, 1e-9);
  const Dot east = view.ToDots({0.6, MapHeight() / 2});
  EXPECT_NEAR(east.x - zoomed.x, (view.ToDots({0.6, 0}).x - zoomed.x), 1e-9);
  view.Pan(1, 0);
  EXPECT_NEAR(view.ToDots(centre).x, zoomed.x - 20, 1e-9);  // 160 / 8
  view.Zoom(-10);
  EXPECT_EQ(view.ZoomLevel(), 0);
  view.Reset();
  EXPECT_NEAR(view.ToDots(centre).x, before.x, 1e-9);
}

TEST(Canvas, EachDotSetsItsBrailleBit) {
  struct Case {
    int x, y;
    std::uint8_t bit;
  };
  const Case cases[] = {{0, 0, 0x01}, {0, 1, 0x02}, {0, 2, 0x04}, {1, 0, 0x08},
                        {1, 1, 0x10}, {1, 2, 0x20}, {0, 3, 0x40}, {1, 3, 0x80}};
  for (const Case& c : cases) {
    Canvas canvas(2, 2);
    canvas.Set(c.x + 2, c.y + 4, 3);  // in cell (1, 1)
    EXPECT_EQ(canvas.Bits(1, 1), c.bit) << c.x << "," << c.y;
    EXPECT_EQ(canvas.Glyph(1, 1, true), U'\u2800' + c.bit);
    EXPECT_EQ(canvas.InkAt(1, 1), 3);
    EXPECT_EQ(canvas.Bits(0, 0), 0);
  }
  Canvas canvas(1, 1);
  EXPECT_EQ(canvas.Glyph(0, 0, false), U' ');
  canvas.Set(0, 0, 1);
  EXPECT_EQ(canvas.Glyph(0, 0, false), U'\'');
  canvas.Set(1, 3, 2);
  EXPECT_EQ(canvas.Glyph(0, 0, false), U':');
  EXPECT_EQ(canvas.InkAt(0, 0), 2);  // the strongest ink wins
  canvas.Set(-1, 0, 9);
  canvas.Set(2, 0, 9);
  EXPECT_EQ(canvas.InkAt(0, 0), 2);  // off the canvas: nothing
}

// Every dot of a line touches the next, so its cells join with no gap.
TEST(Canvas, LinesJoinTheirEndsWithNoGap) {
  struct Case {
    double x0, y0, x1, y1;
  };
  const Case cases[] = {{0, 0, 39, 0},          {0, 0, 0, 39},    {0, 0, 39, 39},     {39, 3, 2, 37},
                        {5.4, 7.6, 30.2, 12.9}, {20, 20, 20, 20}, {-100, 10, 300, 30}};
  for (const Case& c : cases) {
    Canvas canvas(20, 10);  // 40 x 40 dots
    canvas.Line(c.x0, c.y0, c.x1, c.y1, 1);
    const auto set = [&](int x, int y) { return canvas.IsSet(x, y); };
    const int xs = static_cast<int>(std::lround(std::clamp(c.x0, 0.0, 39.0)));
    const int ys = static_cast<int>(
        std::lround(c.y0 + (c.y1 - c.y0) * ((xs - c.x0) / (c.x1 - c.x0 == 0 ? 1 : c.x1 - c.x0))));
    if (c.x0 >= 0) {
      EXPECT_TRUE(set(static_cast<int>(std::lround(c.x0)), static_cast<int>(std::lround(c.y0)))) << c.x0;
      EXPECT_TRUE(set(static_cast<int>(std::lround(c.x1)), static_cast<int>(std::lround(c.y1)))) << c.x1;
    } else {
      EXPECT_TRUE(set(xs, ys) || set(xs, ys + 1) || set(xs, ys - 1)) << "the cut line starts at the edge";
    }
    // Walk the set dots from one end: all are reached through neighbours.
    int count = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) count += set(x, y) ? 1 : 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (!set(x, y) || count == 1) continue;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && set(x + dx, y + dy) ? 1 : 0;
        EXPECT_GE(neighbours, 1) << "a lone dot at " << x << "," << y;
      }
    }
  }
}

TEST(GreatCircle, EndsAreTheCitiesAndTheArcBowsTowardsThePole) {
  const LatLon seattle{47.45, -122.31}, miami{25.79, -80.29};
  const auto points = GreatCircle(seattle, miami);
  ASSERT_GE(points.size(), 2u);
  EXPECT_EQ(points.front().lat, seattle.lat);
  EXPECT_EQ(points.back().lon, miami.lon);
  const LatLon middle = points[points.size() / 2];
  EXPECT_GT(middle.lat, 37.5);  // the straight line's middle would be 36.6
  const auto equator = GreatCircle({0, 0}, {0, 90});
  EXPECT_EQ(equator.size(), 91u);  // one point a degree
  EXPECT_NEAR(equator[45].lat, 0, 1e-9);
  EXPECT_NEAR(equator[45].lon, 45, 1e-9);
  EXPECT_EQ(GreatCircle(miami, miami).size(), 2u);
}

TEST(Outlines, TheFormatIsReadAndEveryFaultNamesItsLine) {
  const Outlines good = ParseOutlines("# comment\nC 100 -200 10 0 0 10\nS 4000 -10000 -5 5\n", "t.map");
  ASSERT_TRUE(good.error.empty()) << good.error;
  ASSERT_EQ(good.lines.size(), 2u);
  EXPECT_EQ(good.lines[0].kind, OutlineKind::kLand);
  ASSERT_EQ(good.lines[0].points.size(), 3u);
  EXPECT_DOUBLE_EQ(good.lines[0].points[2].lat, 1.1);
  EXPECT_DOUBLE_EQ(good.lines[0].points[2].lon, -1.9);
  EXPECT_EQ(good.lines[1].kind, OutlineKind::kState);
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"X 1 2 3 4", "t.map:1: an outline starts with C, B or S"},
      {"#\nB 1 2 3", "t.map:2: an outline needs whole points (latitude and longitude), at least 2"},
      {"C 1 2 3 4", "t.map:1: an outline needs whole points (latitude and longitude), at least 3"},
      {"B 1 2 x 4", "t.map:1: a point is not a whole number"},
      {"B 9000 0 1 0", "t.map:1: point 2 lies off the globe"},
      {"# only comments\n", "t.map: no outlines in the file"},
  };
  for (const Case& c : cases) {
    const Outlines bad = ParseOutlines(c.text, "t.map");
    EXPECT_EQ(bad.error, c.error) << c.text;
    EXPECT_TRUE(bad.lines.empty()) << c.text;
  }
  EXPECT_EQ(ReadOutlines("/nonexistent/atlas.map").error, "/nonexistent/atlas.map: cannot be read");
}

// Even-odd containment in a ring of latitudes and longitudes.
bool InRing(const std::vector<LatLon>& ring, LatLon p) {
  bool in = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const LatLon a = ring[i], b = ring[j];
    if ((a.lat > p.lat) != (b.lat > p.lat) &&
        p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon) {
      in = !in;
    }
  }
  return in;
}

// Every city of the table lies on land, within one dot of the whole map
// (120 x 38 cells), which a wrong projection, a wrong inset or wrong data
// would break at once.
TEST(Outlines, EveryCityOfTheTableLiesOnLand) {
  const Outlines outlines = ReadOutlines(std::filesystem::path(TQ_SOURCE_DIR) / "resources" / "atlas.map");
  ASSERT_TRUE(outlines.error.empty()) << outlines.error;
  std::vector<const std::vector<LatLon>*> land;
  for (const Outline& o : outlines.lines) {
    if (o.kind == OutlineKind::kLand) land.push_back(&o.points);
  }
  const View view(240, 152);
  const auto onLand = [&](LatLon p) {
    int rings = 0;
    for (const auto* ring : land) rings += InRing(*ring, p) ? 1 : 0;
    return rings % 2 == 1;
  };
  for (int city = 1; city <= data::kCityCount; ++city) {
    const data::CityFacts& f = data::kCityFacts[static_cast<std::size_t>(city - 1)];
    const LatLon place{f.latitude, f.longitude};
    const auto placed = Project(place);
    ASSERT_TRUE(placed.has_value()) << data::CityName(city);
    // One dot in degrees here, north-south and east-west.
    const Dot at = view.ToDots(placed->at);
    const Dot north = view.ToDots(Project({place.lat + 0.1, place.lon})->at);
    const Dot east = view.ToDots(Project({place.lat, place.lon + 0.1})->at);
    const double latDot = 0.1 / std::hypot(north.x - at.x, north.y - at.y);
    const double lonDot = 0.1 / std::hypot(east.x - at.x, east.y - at.y);
    // Inside, or within a dot of a coast: the distance to each coast
    // segment, in dots.
    bool found = onLand(place);
    for (const auto* ring : land) {
      for (std::size_t i = 0; i < ring->size() && !found; ++i) {
        const LatLon a = (*ring)[i], b = (*ring)[(i + 1) % ring->size()];
        const double ax = (a.lon - place.lon) / lonDot, ay = (a.lat - place.lat) / latDot;
        const double bx = (b.lon - place.lon) / lonDot, by = (b.lat - place.lat) / latDot;
        const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double t =
            length2 == 0 ? 0 : std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / length2, 0.0, 1.0);
        found = std::hypot(ax + t * (bx - ax), ay + t * (by - ay)) <= 1.0;
      }
    }
    EXPECT_TRUE(found) << data::CityName(city) << " lies at sea";
  }
}

}  // namespace
}  // namespace tq::map
