// The equipment windows over the built-in description table (80 lines:
// code, description, category) and the equipment code list, whose
// position is the equipment index of the index files. A code listed in two
// categories is taken at its first position in the code list, and shown
// with its later description line.
#include "reference/equipment_windows.h"

#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
#include "data/tables.h"
#include "lists/guide_lists.h"
#include "reference/function_keys.h"
#include "reference/list_helpers.h"
#include "reference/window_rects.h"

namespace tq::reference {

namespace {

using detail::SetStatus;

constexpr std::size_t kCodeWidth = 3, kDescriptionWidth = 53;

search::ItemTable AirlineItems() {
  search::ItemTable items;
  for (std::string_view entry : data::kAirlineEntries) {
    items.push_back({std::string(entry), search::LineType::kFixed});
  }
  return items;
}

// The last description line of code, or the code alone when it has none.
std::string DescriptionOf(const std::vector<std::string>& table, std::string_view code) {
  std::string found(code);
  for (const auto& line : table) {
    if (line.compare(0, kCodeWidth, code) == 0) {
      found = line;
    }
  }
  found.resize(kDescriptionWidth, ' ');
  return found;
}

}  // namespace

std::string EquipmentListWindow(state::State& state, state::Rooms& rooms, platform::Key key) {
  const search::ItemTable lines = detail::Items(data::EquipmentDescriptionLines());
  if (key == platform::keys::kF7) {
    SetStatus(state.lists.statusText, 22, "Select Equipment From List");
  } else {
    SetStatus(state.lists.statusText, 26, "For Reference Only");
  }
  state::Rect rect = kEquipmentRect;
  const lists::ListChoice choice =
      lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, "AIRCRAFT EQUIPMENT", rect);
  state.lastListIndex = choice.index1;
  detail::CursorToField(state.machine.screen, state.editing.fieldCursorRow, state.editing.fieldCursorCol);
  return choice.line1;
}

void ShowTypeEquipment(state::State& state, state::Rooms& rooms) {
  const std::vector<std::string> table = data::EquipmentDescriptionLines();
  SetStatus(state.lists.statusText, 25, "Select AIRLINE From List");
  state::Rect airlines = kAirlineRect;
  const lists::ListChoice choice = lists::ShowList({state.machine, state.display, state.lists, rooms},
                                                   AirlineItems(), "AIRLINES", airlines);
  SetStatus(state.lists.statusText, 29, "For Reference Only", &state.machine.screen);
  if (choice.index1 == 0) {
    return;
  }
  search::ItemTable lines;
  for (int equipment : detail::IndexRecord(state.data, state::IndexFile::kAirlineEquipment, choice.index1)) {
    lines.push_back(
        {std::string(15, ' ') + DescriptionOf(table, data::EquipmentCode(equipment)) + std::string(8, ' '),
         search::LineType::kFixed});
  }
  if (lines.empty()) {
    return;
  }
  const std::string title =
      detail::TrimRight(data::AirlineName(choice.index1)) + " USES THESE TYPES OF AIRCRAFT";
  state::Rect rect{12, 2, detail::ResultBottom(static_cast<int>(lines.size()), 11), 79};
  lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, title, rect);
}

void ShowListAirline(state::State& state, state::Rooms& rooms) {
  const search::ItemTable table = detail::Items(data::EquipmentDescriptionLines());
  SetStatus(state.lists.statusText, 24, "Select EQUIPMENT From List");
  state::Rect equipment = kEquipmentByAirlineRect;
  const lists::ListChoice choice = lists::ShowList({state.machine, state.display, state.lists, rooms}, table,
                                                   "AIRCRAFT EQUIPMENT", equipment);
  SetStatus(state.lists.statusText, 29, "For Reference Only", &state.machine.screen);
  const int index = choice.line1.empty() ? 0 : data::EquipmentIndexByCode(choice.line1.substr(0, kCodeWidth));
  if (index == 0) {
    return;
  }
  std::vector<std::string> names;
  for (int airline : detail::IndexRecord(state.data, state::IndexFile::kEquipmentAirline, index)) {
    names.emplace_back(data::AirlineName(airline).substr(0, 16));
  }
  if (names.empty()) {
    return;
  }
  const search::ItemTable lines = detail::CellLines(names);
  const std::string title = detail::TrimRight(std::string_view(choice.line1).substr(4, 35)) +
                            " AIRCRAFT ARE USED BY THESE AIRLINES";
  state::Rect rect{12, 2, detail::ResultBottom(static_cast<int>(lines.size()), 11), 79};
  lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, title, rect);
}

}  // namespace tq::reference
