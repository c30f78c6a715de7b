// One entry of a list window's item table: the text shown and its line type.
// The search's results list builds these and the list window shows them; the
// other lists (cities, airlines, reference tables) use the text alone.
#pragma once

#include <string>
#include <vector>

namespace tq::search {

// The line type of an entry, read only in flight mode: "F" heading, separator
// or "#" line; "N" non-stop line or its placeholder; "S1"/"S2" the first and
// second line of a two-line entry.
enum class LineType { kFixed, kNonStop, kFirstOfPair, kSecondOfPair };

struct ListItem {
  std::string text;
  LineType type = LineType::kFixed;
};

using ItemTable = std::vector<ListItem>;

// The line type as the item table's second row spells it.
inline const char* LineTypeText(LineType type) {
  switch (type) {
    case LineType::kNonStop:
      return "N";
    case LineType::kFirstOfPair:
      return "S1";
    case LineType::kSecondOfPair:
      return "S2";
    case LineType::kFixed:
      break;
  }
  return "F";
}

}  // namespace tq::search
