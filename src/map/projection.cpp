// The map's projection: Albers equal-area conics (one for each region, with
// standard parallels that suit it), each region's frame fitted into its place
// on the map, and the view over it. Each region takes the places inside its
// box; the insets are looked at first.
#include "map/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tq::map {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

struct LatLonBox {
  double south, north, west, east;
  bool Holds(LatLon p) const { return p.lat >= south && p.lat <= north && p.lon >= west && p.lon <= east; }
};

// One region of the map: its conic, the places it takes, the area whose
// projection fills its frame, and the frame (in map units).
struct RegionPlan {
  Region region;
  double parallel1, parallel2, originLat, originLon;
  LatLonBox takes;
  LatLonBox shows;
  Box frame;  // for the mainland: computed, the whole map
};

struct Conic {
  double n, c, rho0, lon0;
};

Conic MakeConic(const RegionPlan& plan) {
  const double s1 = std::sin(plan.parallel1 * kRadians);
  const double s2 = std::sin(plan.parallel2 * kRadians);
  const double n = (s1 + s2) / 2;
  const double c = std::cos(plan.parallel1 * kRadians) * std::cos(plan.parallel1 * kRadians) + 2 * n * s1;
  const double rho0 = std::sqrt(c - 2 * n * std::sin(plan.originLat * kRadians)) / n;
  return {n, c, rho0, plan.originLon};
}

// Projected (x east, y north) on the unit sphere.
Point Albers(const Conic& k, LatLon p) {
  const double rho = std::sqrt(std::max(0.0, k.c - 2 * k.n * std::sin(p.lat * kRadians))) / k.n;
  const double theta = k.n * (p.lon - k.lon0) * kRadians;
  return {rho * std::sin(theta), k.rho0 - rho * std::cos(theta)};
}

// The projected extent of a box, from points along its edges.
Box Extent(const Conic& k, const LatLonBox& box) {
  Box e{1e9, -1e9, -1e9, 1e9};  // left, top (max y), right, bottom (min y)
  constexpr int kSteps = 64;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double lat = box.south + t * (box.north - box.south);
    const double lon = box.west + t * (box.east - box.west);
    for (const LatLon p :
         {LatLon{lat, box.west}, LatLon{lat, box.east}, LatLon{box.south, lon}, LatLon{box.north, lon}}) {
      const Point q = Albers(k, p);
      e.left = std::min(e.left, q.x);
      e.right = std::max(e.right, q.x);
      e.top = std::max(e.top, q.y);
      e.bottom = std::min(e.bottom, q.y);
    }
  }
  return e;
}

// Fitted: the projected extent scaled into the frame, aspect kept, centred.
struct FittedRegion {
  RegionPlan plan;
  Conic conic;
  Box extent;
  double scale;
  Point offset;
  Point Place(LatLon p) const {
    const Point q = Albers(conic, p);
    return {offset.x + (q.x - extent.left) * scale, offset.y + (extent.top - q.y) * scale};
  }
};

FittedRegion Fit(const RegionPlan& plan, const Box& frame) {
  FittedRegion f{plan, MakeConic(plan), {}, 0, {}};
  f.extent = Extent(f.conic, plan.shows);
  const double w = f.extent.right - f.extent.left;
  const double h = f.extent.top - f.extent.bottom;
  f.scale = std::min((frame.right - frame.left) / w, (frame.bottom - frame.top) / h);
  f.offset = {frame.left + ((frame.right - frame.left) - w * f.scale) / 2,
              frame.top + ((frame.bottom - frame.top) - h * f.scale) / 2};
  f.plan.frame = frame;
  return f;
}

// The mainland reaches from the Pacific coast to Bermuda and Halifax, from
// southern Mexico to Edmonton; it takes the region around it too, so that a
// panned view still shows land. Alaska takes the west of 129.5 W north of
// 51 N; Hawaii its islands.
constexpr RegionPlan kMainland{Region::kMainland,     20, 50, 35, -96, {8, 62, -136, -50},
                               {14.5, 55, -131, -60}, {}};
constexpr RegionPlan kAlaskaRegion{Region::kAlaska,        55, 65, 50, -154, {51, 72, -179.99, -129.5},
                                   {51, 71.5, -170, -130}, {}};
constexpr RegionPlan kHawaiiRegion{
    Region::kHawaii, 8, 18, 3, -157, {18.5, 22.5, -160.5, -154.5}, {18.7, 22.4, -160.4, -154.7}, {}};

struct Layout {
  FittedRegion mainland, alaska, hawaii;
  double height;
};

const Layout& TheLayout() {
  static const Layout layout = [] {
    const Conic k = MakeConic(kMainland);
    const Box e = Extent(k, kMainland.shows);
    const double height = (e.top - e.bottom) / (e.right - e.left);
    Layout l{Fit(kMainland, {0, 0, 1, height}), {}, {}, height};
    // The insets in the south-west corner, over the open Pacific.
    l.alaska = Fit(kAlaskaRegion, {0.0, height * 0.66, 0.19, height});
    l.hawaii = Fit(kHawaiiRegion, {0.01, height * 0.49, 0.15, height * 0.63});
    return l;
  }();
  return layout;
}

}  // namespace

std::optional<Placed> Project(LatLon place) {
  const Layout& l = TheLayout();
  for (const FittedRegion* region : {&l.hawaii, &l.alaska, &l.mainland}) {
    if (region->plan.takes.Holds(place)) {
      return Placed{region->plan.region, region->Place(place)};
    }
  }
  return std::nullopt;
}

double MapHeight() { return TheLayout().height; }

std::array<Box, 2> InsetFrames() { return {TheLayout().alaska.plan.frame, TheLayout().hawaii.plan.frame}; }

View::View(int dotCols, int dotRows) : dotCols_(dotCols), dotRows_(dotRows) { Reset(); }

double View::Scale() const {
  const double fit = std::min(dotCols_ / 1.0, dotRows_ / MapHeight());
  return fit * std::pow(1.5, zoomLevel_);
}

Dot View::ToDots(Point at) const {
  const double s = Scale();
  return {(at.x - centre_.x) * s + dotCols_ / 2.0, (at.y - centre_.y) * s + dotRows_ / 2.0};
}

void View::Pan(int stepsRight, int stepsDown) {
  const double s = Scale();
  centre_.x = std::clamp(centre_.x + stepsRight * dotCols_ / 8.0 / s, 0.0, 1.0);
  centre_.y = std::clamp(centre_.y + stepsDown * dotRows_ / 8.0 / s, 0.0, MapHeight());
}

void View::Zoom(int steps) { zoomLevel_ = std::clamp(zoomLevel_ + steps, 0, 10); }

void View::Reset() {
  centre_ = {0.5, MapHeight() / 2};
  zoomLevel_ = 0;
}

void View::Resize(int dotCols, int dotRows) {
  dotCols_ = dotCols;
  dotRows_ = dotRows;
}

bool View::Shows(Dot dot) const { return dot.x >= 0 && dot.y >= 0 && dot.x < dotCols_ && dot.y < dotRows_; }

std::vector<LatLon> GreatCircle(LatLon a, LatLon b) {
  const auto vec = [](LatLon p) {
    const double la = p.lat * kRadians, lo = p.lon * kRadians;
    return std::array<double, 3>{std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
  };
  const auto va = vec(a), vb = vec(b);
  const double dot = std::clamp(va[0] * vb[0] + va[1] * vb[1] + va[2] * vb[2], -1.0, 1.0);
  const double angle = std::acos(dot);
  const int steps = std::max(1, static_cast<int>(std::ceil(angle / kRadians)));
  std::vector<LatLon> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  points.push_back(a);
  for (int i = 1; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double sa = std::sin((1 - t) * angle) / std::sin(angle);
    const double sb = std::sin(t * angle) / std::sin(angle);
    const double x = sa * va[0] + sb * vb[0], y = sa * va[1] + sb * vb[1], z = sa * va[2] + sb * vb[2];
    points.push_back({std::atan2(z, std::hypot(x, y)) / kRadians, std::atan2(y, x) / kRadians});
  }
  points.push_back(b);
  return points;
}

}  // namespace tq::map
