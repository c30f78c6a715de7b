// Reference tables: the text lines of the official airline code, airport
// code and equipment description windows, built from the constant reference
// data each time a window asks for them.
#include "data/reference_tables.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace tq::data {
namespace {

std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

}  // namespace

std::vector<std::string> OfficialAirlineCodeLines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= kAirlineCount; ++i) {
    const std::string_view code = AirlineCode(i);
    std::string designator(kAirlineDesignators[i - 1]);
    if (code.size() == 3 && code[2] == '*') {
      designator += '*';
    }
    std::string line = Padded(designator, 5) + "(" + std::string(code) + ") " + Padded(AirlineName(i), 19);
    lines.push_back(Padded(line, kOfficialCodeLineWidth));
  }
  return lines;
}

std::vector<std::string> AirportCodeLines() {
  std::vector<int> byCode(kCityCount);
  std::iota(byCode.begin(), byCode.end(), 1);
  std::stable_sort(byCode.begin(), byCode.end(),
                   [](int a, int b) { return kCityFacts[a - 1].code < kCityFacts[b - 1].code; });
  std::vector<std::string> lines;
  for (int i = 1; i <= kCityCount; ++i) {
    const int right = byCode[i - 1];
    std::string left = std::string(kCityFacts[i - 1].code) + "  " + Padded(CityName(i), 17);
    std::string other = std::string(kCityFacts[right - 1].code) + "  " + Padded(CityName(right), 16);
    lines.push_back(Padded(left, 22) + Padded(other, 21));
  }
  return lines;
}

std::vector<std::string> EquipmentDescriptionLines() {
  std::vector<std::string> lines;
  lines.reserve(kEquipmentDescriptions.size());
  for (const EquipmentDescription& e : kEquipmentDescriptions) {
    lines.push_back(std::string(e.code) + "-" + Padded(e.description, 35) + "/" + Padded(e.category, 13));
  }
  return lines;
}

const CityFacts* CityReference(int city) {
  return city >= 1 && city <= kCityCount ? &kCityFacts[city - 1] : nullptr;
}

}  // namespace tq::data
