// The function-key windows as the field editors reach them, and the label
// bar that names the keys. F2 and F3 show the city and airline tables in a
// list window and hand the chosen entry back; from a field that takes no
// such value the list is for reference. F4 shows the calendar, F5 the menu
// of panel commands. Whatever the window does, the TO city and the last list
// position are left as they were.
#include "reference/function_keys.h"

#include <string>

#include "data/tables.h"
#include "dates/dates.h"
#include "lists/guide_lists.h"
#include "platform/machine.h"
#include "reference/calendar_window.h"
#include "reference/f5_menu.h"
#include "reference/list_helpers.h"
#include "reference/window_rects.h"

namespace tq::reference {

namespace {

constexpr int kBarRow = 25, kBarColumn = 3;

struct BarLabel {
  const char* key;
  const char* label;
};
constexpr BarLabel kBarLabels[] = {
    {"F1", "-HLP "}, {"F2", "-CIT "}, {"F3", "-AIR "}, {"F4", "-CAL "},  {"F5", "-VSM "},
    {"F6", "-MSC "}, {"F7", "-EQP "}, {"F8", "-D/A "}, {"F10", "-COM "}, {"ALT-P", "-PRINT "},
};

using detail::SetStatus;

// What FunctionKeyWindow keeps as it was whatever its window does.
struct Kept {
  std::string toCity;
  int toIndex;
  int lastListIndex;
};

search::ItemTable CityTable() {
  search::ItemTable items;
  for (std::string_view name : data::kCityNames) {
    items.push_back({std::string(name), search::LineType::kFixed});
  }
  return items;
}

search::ItemTable AirlineTable() {
  search::ItemTable items;
  for (std::string_view entry : data::kAirlineEntries) {
    items.push_back({std::string(entry), search::LineType::kFixed});
  }
  return items;
}

// A table in its list window; F5 mode has its own rectangle, and the
// window the TO field leaves open carries on in the FROM field.
std::string ShowTable(state::State& state, state::Rooms& rooms, const search::ItemTable& items,
                      std::string_view title, state::Rect& rect, const state::Rect& f5Rect, bool chainFlag) {
  state::Rect f5 = f5Rect;
  const lists::ListChoice choice =
      lists::ShowList({state.machine, state.display, state.lists, rooms}, items, title,
                      state.editing.f5Mode ? f5 : rect, {chainFlag, false});
  state.lastListIndex = choice.index1;
  return choice.line1;
}

std::string CityList(state::State& state, state::Rooms& rooms, const state::SelectKey& selectKey,
                     bool& chainFlag) {
  if (selectKey == platform::keys::kF2) {
    if (chainFlag) {
      SetStatus(state.lists.statusText, 23, "Select TO City From List");
    } else if (state.editing.fromFieldActive) {
      SetStatus(state.lists.statusText, 21, "Select FROM City From List");
    } else {
      SetStatus(state.lists.statusText, 17, "Select PREFERRED/AVOID City From List");
    }
  } else {
    chainFlag = false;
    SetStatus(state.lists.statusText, 23, "Cities For Reference Only");
  }
  return ShowTable(state, rooms, CityTable(), "CITIES", state.cityRect, kCityRectF5, chainFlag);
}

std::string AirlineList(state::State& state, state::Rooms& rooms, const state::SelectKey& selectKey,
                        bool& chainFlag) {
  if (selectKey == platform::keys::kF3) {
    SetStatus(state.lists.statusText, 23,
              chainFlag ? "Select AIRLINE from List" : "Select AIRLINE From Menu");
  } else {
    chainFlag = false;
    SetStatus(state.lists.statusText, 20, "AIRLINES For Reference Only");
  }
  return ShowTable(state, rooms, AirlineTable(), "AIRLINES", state.airlineRect, kAirlineRectF5, chainFlag);
}

void Calendar(state::State& state) {
  SetStatus(state.lists.statusText, 20, "Direction Arrows Change Calendar");
  CalendarWindow(state.machine, lists::ListColoursOf(state.display), "CALENDAR", state.calendarRect,
                 state.lists.screenSave.buffers, state.lists.statusText, state.machine.clock.Today());
}

// After a panel command: no chosen flight lines stay behind, and the label
// bar comes back over whatever the command left on row 25.
void AfterPanelCommand(state::State& state) {
  for (auto& line : state.chosenFlightLines) {
    line.clear();
  }
  FunctionKeyBar(state.machine.screen);
}

}  // namespace

void FunctionKeyBar(platform::TextScreen& screen) {
  screen.Locate(kBarRow, kBarColumn);
  screen.ShowCursor(false);
  for (const auto& entry : kBarLabels) {
    // The bar looks the same on both displays.
    state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kKeyName);
    screen.Print(entry.key);
    state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kKeyLabel);
    screen.Print(entry.label);
  }
}

std::string FunctionKeyWindow(state::State& state, state::Rooms& rooms, platform::Key key,
                              const state::SelectKey& selectKey, bool& chainFlag) {
  state.lists.wholeListFlag = false;
  const Kept kept{state.form.toCity, state.form.toIndex, state.lastListIndex};
  std::string chosen;
  if (key == platform::keys::kF2) {
    chosen = CityList(state, rooms, selectKey, chainFlag);
  } else if (key == platform::keys::kF3) {
    chosen = AirlineList(state, rooms, selectKey, chainFlag);
  } else if (key == platform::keys::kF4) {
    Calendar(state);
  } else if (key == platform::keys::kF5) {
    F5Menu(state, rooms);
    AfterPanelCommand(state);
  }
  // F10 and any other key: nothing is shown.
  state.form.toCity = kept.toCity;
  state.form.toIndex = kept.toIndex;
  state.lastListIndex = kept.lastListIndex;
  return chosen;
}

}  // namespace tq::reference
