// The map's outlines (resources/atlas.map, made by scripts/map_outlines.py
// from public-domain map data): land, country borders and US state lines
// as lists of points. Knows nothing of flights.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "map/projection.h"

namespace tq::map {

enum class OutlineKind { kLand, kBorder, kState };

struct Outline {
  OutlineKind kind = OutlineKind::kLand;
  std::vector<LatLon> points;  // a land outline is a closed ring
};

struct Outlines {
  std::vector<Outline> lines;
  std::string error;  // "file:line: what is wrong", or why the file could not be read
};

inline constexpr std::string_view kOutlineFileName = "atlas.map";

// Reads the outline format; name is the file's name for error messages.
// On an error no outlines are kept.
Outlines ParseOutlines(std::string_view text, std::string_view name);
// Reads and parses a file.
Outlines ReadOutlines(const std::filesystem::path& path);
// Where the outline file lies: beside the running program, or in the
// resources of the installation it belongs to (PREFIX/share/tq).
std::filesystem::path FindOutlineFile();

}  // namespace tq::map
