// Alt-P on the query form: the selected flights, rows 14 to 23 of the
// screen, are printed as the itinerary under the flight window's heading.
#include "printing/print_screen.h"

#include <string>

#include "platform/machine.h"
#include "printing/print_menu.h"
#include "search/list_item.h"

namespace tq::printing {

namespace {

constexpr int kFirstRow = 14, kLastRow = 23;
constexpr int kFirstColumn = 4, kWidth = 73;
constexpr char kLine = static_cast<char>(196);

// The flight window's heading: words between horizontal lines, 77 wide.
std::string ItineraryHeading() {
  auto lines = [](int n) { return std::string(static_cast<std::size_t>(n), kLine); };
  return lines(2) + "To" + lines(15) + "From" + lines(13) + "Leave" + lines(2) + "Arrive" + lines(2) + "A/L" +
         lines(3) + "Flt" + lines(2) + "Equip" + lines(3) + "M" + lines(1) + "SC/NC";
}

}  // namespace

void PrintScreenWindow(state::State& state, state::Rooms& rooms) {
  search::ItemTable lines;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    lines.push_back({state.machine.screen.RowText(row, kFirstColumn, kWidth), search::LineType::kFixed});
  }
  const std::string heading = ItineraryHeading();
  state.lists.boxTitle = true;
  PrintMenu(state, rooms, PrintList{PrintMode::kItinerary, lines, 1, heading});
  state.lists.boxTitle = false;
}

}  // namespace tq::printing
