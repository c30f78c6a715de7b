// Arbitrary text as the map's outline file: read, then projected and drawn
// on a dot canvas at a zoomed, panned view. Besides not crashing, a read
// gives either outlines or an error, never both, and every point lies on
// the globe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/canvas.h"
#include "map/outlines.h"
#include "map/projection.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq::map;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outlines outlines = ParseOutlines(text, "fuzz.map");
  Require(outlines.error.empty() != outlines.lines.empty());
  Canvas canvas(40, 12);
  View view(canvas.DotCols(), canvas.DotRows());
  view.Zoom(size % 7);
  view.Pan(static_cast<int>(size % 5) - 2, static_cast<int>(size % 3) - 1);
  for (const Outline& outline : outlines.lines) {
    std::optional<Placed> previous;
    for (const LatLon& point : outline.points) {
      Require(point.lat >= -90 && point.lat <= 90 && point.lon >= -180 && point.lon <= 180);
      const std::optional<Placed> placed = Project(point);
      if (placed && previous && placed->region == previous->region) {
        const Dot a = view.ToDots(previous->at), b = view.ToDots(placed->at);
        canvas.Line(a.x, a.y, b.x, b.y, 1);
      }
      previous = placed;
    }
  }
  return 0;
}
