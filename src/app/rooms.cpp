// The wiring of the rooms: each operation of the rooms interface is the
// higher room's own screen, called with what the lower room passed.
#include "app/rooms.h"

#include "reference/function_keys.h"

namespace tq::app {

void GuideRooms::FunctionKeyWindow(state::State& state, const std::string& key, const std::string& selectKey,
                                   bool& chainFlag, std::string& result) {
  reference::FunctionKeyWindow(state, key, selectKey, chainFlag, result);
}

void GuideRooms::MiscReferenceMenu(state::State& state, const std::string& key, const std::string& selectKey,
                                   bool& chainFlag, std::string& result) {
  reference::MiscReferenceMenu(state, key, selectKey, chainFlag, result);
}

void GuideRooms::EquipmentListWindow(state::State& state, const std::string& key,
                                     const std::string& selectKey, bool& chainFlag, std::string& result) {
  reference::EquipmentListWindow(state, key, selectKey, chainFlag, result);
}

}  // namespace tq::app
