// The F6 menu and its first three tables. The menu is the screen manager's:
// it types the chosen item back, and that text picks the table. The tables
// are for reading; nothing is handed back to the field.
#include "reference/misc_reference.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "channel/command.h"
#include "data/reference_tables.h"
#include "data/tables.h"
#include "lists/guide_lists.h"
#include "platform/machine.h"
#include "reference/equipment_windows.h"
#include "reference/function_keys.h"
#include "reference/list_helpers.h"
#include "reference/window_rects.h"

namespace tq::reference {

namespace {

using detail::SetStatus;

constexpr int kMenuRow = 19, kMenuColumn = 2, kMenuWidth = 30;
constexpr lists::Colour kStatusColours{14, 0};
constexpr lists::Colour kBlankColours{7, 0};

void BlankMenuRow(platform::TextScreen& screen) {
  lists::WriteAt(screen, kMenuRow, kMenuColumn, kBlankColours,
                 std::string(static_cast<std::size_t>(kMenuWidth), ' '));
}

// The cells where the menu's answer is echoed. Row 19 lies in the selected
// flights, which exist only on the screen: what the echo covered is put
// back afterwards rather than left blank.
struct EchoCells {
  explicit EchoCells(const platform::TextScreen& screen) {
    for (int k = 0; k < kMenuWidth; ++k) {
      cells[static_cast<std::size_t>(k)] = {screen.CharAt(kMenuRow, kMenuColumn + k),
                                            screen.AttrAt(kMenuRow, kMenuColumn + k)};
    }
  }
  void PutBack(platform::TextScreen& screen) const {
    for (int k = 0; k < kMenuWidth; ++k) {
      const auto& [ch, attr] = cells[static_cast<std::size_t>(k)];
      screen.PutCell(kMenuRow, kMenuColumn + k, ch, attr);
    }
  }
  std::array<std::pair<std::uint8_t, std::uint8_t>, kMenuWidth> cells{};
};

struct Item {
  std::string_view text;
  void (*run)(state::State&, state::Rooms&);
};
constexpr Item kItems[] = {
    {"OFFICIAL AIRLINE CODES", ShowOfficialAirlineCodes},
    {"AIRPORT CODES", ShowAirportCodes},
    {"CITIES BY AIRLINE", ShowCitiesByAirline},
    {"TYPE EQUIPMENT", ShowTypeEquipment},
    {"LIST AIRLINE", ShowListAirline},
};

search::ItemTable AirlineItems() {
  search::ItemTable items;
  for (std::string_view entry : data::kAirlineEntries) {
    items.push_back({std::string(entry), search::LineType::kFixed});
  }
  return items;
}

}  // namespace

void MiscReferenceMenu(state::State& state, state::Rooms& rooms, platform::Key key) {
  if (key != platform::keys::kF6) {
    return;
  }
  auto& screen = state.machine.screen;
  SetStatus(state.lists.statusText, 23, "Choose Selection From Menu");
  lists::WriteAt(screen, 25, 1, kStatusColours, state.lists.statusText);
  const EchoCells covered(screen);
  BlankMenuRow(state.machine.screen);
  screen.Locate(kMenuRow, kMenuColumn);
  screen.ShowCursor(false);
  channel::SendCommand(state.machine, state.displayModeChar == '0' ? "~W=CF6MISC,MOVE,NORECALL,NOESC/"
                                                                   : "~W=F6MISC,MOVE,NORECALL,NOESC/");
  screen.Locate(kMenuRow, kMenuColumn);
  screen.ShowCursor(false);
  const std::string line = state.machine.InputLine();
  covered.PutBack(screen);
  for (const Item& item : kItems) {
    if (item.text == line) {
      item.run(state, rooms);
      break;
    }
  }
  FunctionKeyBar(state.machine.screen);
}

void ShowOfficialAirlineCodes(state::State& state, state::Rooms& rooms) {
  SetStatus(state.lists.statusText, 26, "For Reference Only");
  const search::ItemTable lines = detail::Items(data::OfficialAirlineCodeLines());
  state::Rect rect = kOfficialCodesRect;
  lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, "OFFICIAL AIRLINE CODES", rect);
  detail::CursorToField(state.machine.screen, state.editing.fieldCursorRow, state.editing.fieldCursorCol);
}

void ShowAirportCodes(state::State& state, state::Rooms& rooms) {
  SetStatus(state.lists.statusText, 26, "For Reference Only");
  const search::ItemTable lines = detail::Items(data::AirportCodeLines());
  state::Rect rect = kAirportCodesRect;
  lists::ShowList({state.machine, state.display, state.lists, rooms}, lines,
                  "BY CITY\xC4"
                  "AIRPORT CODES\xC4"
                  "BY CODE",
                  rect);
  detail::CursorToField(state.machine.screen, state.editing.fieldCursorRow, state.editing.fieldCursorCol);
}

void ShowCitiesByAirline(state::State& state, state::Rooms& rooms) {
  SetStatus(state.lists.statusText, 25, "Select AIRLINE From List");
  state::Rect airlines = kAirlineRect;
  const lists::ListChoice choice = lists::ShowList({state.machine, state.display, state.lists, rooms},
                                                   AirlineItems(), "AIRLINES", airlines);
  state.lastListIndex = choice.index1;
  SetStatus(state.lists.statusText, 29, "For Reference Only", &state.machine.screen);
  if (choice.index1 == 0) {
    return;
  }
  std::vector<std::string> names;
  for (int city : detail::IndexRecord(state.data, state::IndexFile::kAirlineCity, choice.index1)) {
    names.emplace_back(data::CityName(city));
  }
  if (names.empty()) {
    return;
  }
  const search::ItemTable lines = detail::CellLines(names);
  const std::string title = detail::TrimRight(data::AirlineName(choice.index1)) + " FLIES TO THESE CITIES";
  state::Rect rect{12, 2, detail::ResultBottom(static_cast<int>(lines.size()), 12), 79};
  lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, title, rect);
}

}  // namespace tq::reference
