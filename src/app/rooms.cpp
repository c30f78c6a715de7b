// The wiring of the rooms: each operation of the rooms interface is the
// higher room's own screen, called on the program state with what the lower
// room passed; the screen may open further windows through these rooms.
#include "app/rooms.h"

#include "channel/editors.h"
#include "maintenance/flight_editor.h"
#include "platform/machine.h"
#include "printing/print_menu.h"
#include "reference/function_keys.h"

namespace tq::app {

std::string GuideRooms::FunctionKeyWindow(platform::Key key, const state::SelectKey& selectKey,
                                          bool& chainFlag) {
  return reference::FunctionKeyWindow(state_, onward_, key, selectKey, chainFlag);
}

void GuideRooms::MiscReferenceMenu(platform::Key key) { reference::MiscReferenceMenu(state_, onward_, key); }

std::string GuideRooms::EquipmentListWindow(platform::Key key) {
  return reference::EquipmentListWindow(state_, onward_, key);
}

void GuideRooms::PrintMenu(int mode, const std::vector<search::ListItem>& lines, int current,
                           std::string_view title, int cityIndex) {
  printing::PrintMenu(
      state_, onward_,
      printing::PrintList{static_cast<printing::PrintMode>(mode), lines, current, title, cityIndex});
}

void GuideRooms::FlightEditor(const std::string& flightLine, int recordPos, bool paged, int page,
                              std::vector<std::string>& pageRecords, int city) {
  maintenance::FlightEditor(channel::FieldScreenOf(state_, onward_),
                            {state_.machine.files, state_.dataPrefix, state_.dataOnDriveB, {}},
                            state_.flightsChanged, flightLine, {recordPos, paged, page}, pageRecords, city);
}

}  // namespace tq::app
