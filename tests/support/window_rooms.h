// The rooms as the reference room and those above it up to printing see
// them: the function-key windows are the real ones, the print menu and the
// record editor are noted only (tests/support/recording_rooms.h).
#pragma once

#include <string>

#include "reference/function_keys.h"
#include "support/recording_rooms.h"

namespace tq::testing {

class WindowRooms : public RecordingRooms {
 public:
  std::string FunctionKeyWindow(state::State& state, platform::Key key, const state::SelectKey& selectKey,
                                bool& chainFlag) override {
    return reference::FunctionKeyWindow(state, key, selectKey, chainFlag);
  }
  void MiscReferenceMenu(state::State& state, platform::Key key) override {
    reference::MiscReferenceMenu(state, key);
  }
  std::string EquipmentListWindow(state::State& state, platform::Key key) override {
    return reference::EquipmentListWindow(state, key);
  }
};

}  // namespace tq::testing
