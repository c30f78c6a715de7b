// Reading the outline file: "#" comments, then one outline a line: its
// kind letter (C land, B border, S state line), the first point's latitude
// and longitude in hundredths of a degree, then every further point as its
// difference from the one before.
#include "map/outlines.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/install_layout.h"
#include "platform/programs.h"

namespace tq::map {

namespace {

constexpr int kHundredths = 100;
constexpr int kMaxHundredths = 18000;  // 180 degrees

std::optional<OutlineKind> KindOf(std::string_view word) {
  if (word == "C") {
    return OutlineKind::kLand;
  }
  if (word == "B") {
    return OutlineKind::kBorder;
  }
  if (word == "S") {
    return OutlineKind::kState;
  }
  return std::nullopt;
}

// The numbers of a line after its kind; nullopt when one is not a number.
std::optional<std::vector<long>> Numbers(std::string_view text) {
  std::vector<long> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (ec != std::errc() || (end != text.data() + text.size() && *end != ' ')) {
      return std::nullopt;
    }
    numbers.push_back(value);
    i = static_cast<std::size_t>(end - text.data());
  }
  return numbers;
}

// One outline line, or what is wrong with it.
std::string ParseLine(std::string_view line, Outline& outline) {
  const std::size_t space = line.find(' ');
  const auto kind = KindOf(line.substr(0, space));
  if (!kind) {
    return "an outline starts with C, B or S";
  }
  outline.kind = *kind;
  const auto numbers = Numbers(space == std::string_view::npos ? "" : line.substr(space + 1));
  if (!numbers) {
    return "a point is not a whole number";
  }
  const std::size_t needed = *kind == OutlineKind::kLand ? 6 : 4;
  if (numbers->size() % 2 != 0 || numbers->size() < needed) {
    return "an outline needs whole points (latitude and longitude), at least " + std::to_string(needed / 2);
  }
  long lat = 0, lon = 0;
  for (std::size_t i = 0; i < numbers->size(); i += 2) {
    lat = i == 0 ? (*numbers)[i] : lat + (*numbers)[i];
    lon = i == 0 ? (*numbers)[i + 1] : lon + (*numbers)[i + 1];
    if (lat < -kMaxHundredths / 2 || lat > kMaxHundredths / 2 || lon < -kMaxHundredths ||
        lon > kMaxHundredths) {
      return "point " + std::to_string(i / 2 + 1) + " lies off the globe";
    }
    outline.points.push_back(
        {static_cast<double>(lat) / kHundredths, static_cast<double>(lon) / kHundredths});
  }
  return {};
}

}  // namespace

Outlines ParseOutlines(std::string_view text, std::string_view name) {
  Outlines result;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') {
      continue;
    }
    Outline outline;
    if (std::string error = ParseLine(line, outline); !error.empty()) {
      return {{}, std::string(name) + ":" + std::to_string(lineNumber) + ": " + error};
    }
    result.lines.push_back(std::move(outline));
  }
  if (result.lines.empty()) {
    result.error = std::string(name) + ": no outlines in the file";
  }
  return result;
}

Outlines ReadOutlines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || !std::filesystem::is_regular_file(path, ec)) {
    return {{}, path.string() + ": cannot be read"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseOutlines(text.str(), path.string());
}

std::filesystem::path FindOutlineFile() {
  std::filesystem::path beside = platform::ExecutableDir() / kOutlineFileName;
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) {
    return beside;
  }
  const auto installed = platform::ThisInstallation();
  return installed ? installed->data / kOutlineFileName : beside;
}

}  // namespace tq::map
