// The wiring of the rooms: each operation of the rooms interface is the
// higher room's own screen, called with what the lower room passed.
#include "app/rooms.h"

#include "maintenance/flight_editor.h"
#include "printing/print_menu.h"
#include "reference/function_keys.h"

namespace tq::app {

std::string GuideRooms::FunctionKeyWindow(state::State& state, platform::Key key,
                                          const state::SelectKey& selectKey, bool& chainFlag) {
  return reference::FunctionKeyWindow(state, key, selectKey, chainFlag);
}

void GuideRooms::MiscReferenceMenu(state::State& state, platform::Key key) {
  reference::MiscReferenceMenu(state, key);
}

std::string GuideRooms::EquipmentListWindow(state::State& state, platform::Key key) {
  return reference::EquipmentListWindow(state, key);
}

void GuideRooms::PrintMenu(state::State& state, int mode, const std::vector<search::ListItem>& lines,
                           int current, std::string_view title, int cityIndex) {
  printing::PrintMenu(
      state, printing::PrintList{static_cast<printing::PrintMode>(mode), lines, current, title, cityIndex});
}

void GuideRooms::FlightEditor(state::State& state, const std::string& flightLine, int recordPos, bool paged,
                              int page, std::vector<std::string>& pageRecords, int city) {
  maintenance::FlightEditor(state, flightLine, {recordPos, paged, page}, pageRecords, city);
}

}  // namespace tq::app
