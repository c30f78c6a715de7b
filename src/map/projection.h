// Where places lie on the map of North America: an equal-area conic for the
// mainland, Mexico and the Caribbean, with Alaska and Hawaii as insets in
// the Pacific corner, as maps of the region show them; and the view (pan
// and zoom) that turns map positions into a canvas's dots. Knows nothing
// of flights.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tq::map {

struct LatLon {
  double lat = 0;  // degrees, south negative
  double lon = 0;  // degrees, west negative
};

// A position on the map: x from 0 (west edge) to 1 (east edge), y from 0
// (north edge) down to MapHeight(), in the same unit.
struct Point {
  double x = 0;
  double y = 0;
};

enum class Region { kMainland, kAlaska, kHawaii };

struct Placed {
  Region region = Region::kMainland;
  Point at;
};

// The region of the map a place belongs to and where it lies; nullopt for a
// place on none of them (the open Pacific, Europe).
std::optional<Placed> Project(LatLon place);
// The map's height for a width of 1.
double MapHeight();

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// The frames of the two insets on the map (Alaska, then Hawaii).
std::array<Box, 2> InsetFrames();

// A position in dots of a canvas (fractions kept: lines are drawn between them).
struct Dot {
  double x = 0;
  double y = 0;
};

// Pan and zoom over the map, for a canvas of dotCols x dotRows dots (dots
// are square: a terminal cell is twice as high as wide and holds 2 x 4).
class View {
 public:
  View(int dotCols, int dotRows);

  Dot ToDots(Point at) const;
  // Moves the view by an eighth of what it shows, in whole steps.
  void Pan(int stepsRight, int stepsDown);
  // Zooms in (positive) or out by steps of 1.5; from the whole map to 64 times it.
  void Zoom(int steps);
  // The whole map again.
  void Reset();
  // A new canvas size, the centre and zoom kept.
  void Resize(int dotCols, int dotRows);
  int ZoomLevel() const { return zoomLevel_; }
  // Keeps the view's centre on a place (a chosen city out of sight).
  void CentreOn(Point at) { centre_ = at; }
  // True when the dot lies on the canvas.
  bool Shows(Dot dot) const;

 private:
  double Scale() const;
  int dotCols_;
  int dotRows_;
  Point centre_;
  int zoomLevel_ = 0;
};

// Points along the great circle from a to b, both ends included, about one
// every degree of arc (at least two).
std::vector<LatLon> GreatCircle(LatLon a, LatLon b);

}  // namespace tq::map
