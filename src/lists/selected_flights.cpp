// Placing chosen flights into the selected-flights area. A row is taken
// when it shows the first letter of a city (column 4) or the tens digit of a
// departure hour (column 38); the last row is free only when the hour's two
// columns are blank. What does not fit is left out silently.
#include "lists/selected_flights.h"

namespace tq::lists {

namespace {

constexpr int kFirstRow = 14, kLastRow = 23, kColumn = 3;
constexpr int kCityColumn = 4, kHourColumn = 38;
constexpr Colour kPlacedColours{14, 0};
constexpr Colour kAfterColours{15, 0};
// The row an alternative connection is introduced by: 35 blanks, "#", 41 blanks.
const std::string kAlternativesMark = std::string(35, ' ') + "#" + std::string(41, ' ');

bool Blank(const platform::TextScreen& screen, int row, int col) { return screen.CharAt(row, col) == ' '; }

bool Used(const platform::TextScreen& screen, int row) {
  return !Blank(screen, row, kCityColumn) || !Blank(screen, row, kHourColumn);
}

bool LastRowFree(const platform::TextScreen& screen) {
  return Blank(screen, kLastRow, kHourColumn) && Blank(screen, kLastRow, kHourColumn + 1);
}

}  // namespace

FurtherLines FurtherLinesFor(Switch scLcNc1, Switch scLcNc2) {
  if (scLcNc1 == Switch::kOff || scLcNc2 == Switch::kOff) {
    return FurtherLines::kAlternative;
  }
  return FurtherLines::kNone;
}

int PlaceSelectedFlight(platform::TextScreen& screen, FurtherLines further, const std::string& line1,
                        const std::string& line2, const std::array<std::string, 6>& chosenFlightLines,
                        const ListColours& colours) {
  int row = kFirstRow;
  for (int q = kFirstRow; q <= kLastRow - 1; ++q) {
    if (Used(screen, q)) {
      row = q + 1;
    }
  }
  if (!LastRowFree(screen) || line1.empty()) {
    return row;
  }
  const std::string& line3 = chosenFlightLines[0];
  const std::string& line4 = chosenFlightLines[1];
  WriteAt(screen, row, kColumn, kPlacedColours, line1);
  if (row < kLastRow && !line2.empty()) {
    WriteAt(screen, row + 1, kColumn, kPlacedColours, line2);
  }
  if (row < kLastRow - 3 && !line3.empty()) {
    if (further == FurtherLines::kAlternative) {
      WriteAt(screen, row + 2, kColumn, kPlacedColours, kAlternativesMark);
      WriteAt(screen, row + 3, kColumn, colours.firstAlt, line3);
      WriteAt(screen, row + 4, kColumn, colours.secondAlt, line4);
    } else if (further == FurtherLines::kPlain) {
      WriteAt(screen, row + 2, kColumn, kPlacedColours, line3);
      WriteAt(screen, row + 3, kColumn, kPlacedColours, line4);
    }
  }
  screen.SetColour(kAfterColours.foreground, kAfterColours.background);
  return row;
}

}  // namespace tq::lists
