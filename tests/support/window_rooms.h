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
  void FunctionKeyWindow(state::State& state, platform::Key key, const state::SelectKey& selectKey,
                         bool& chainFlag, std::string& result) override {
    reference::FunctionKeyWindow(state, key, selectKey, chainFlag, result);
  }
  void MiscReferenceMenu(state::State& state, platform::Key key, const state::SelectKey& selectKey,
                         bool& chainFlag, std::string& result) override {
    reference::MiscReferenceMenu(state, key, selectKey, chainFlag, result);
  }
  void EquipmentListWindow(state::State& state, platform::Key key, const state::SelectKey& selectKey,
                           bool& chainFlag, std::string& result) override {
    reference::EquipmentListWindow(state, key, selectKey, chainFlag, result);
  }
};

}  // namespace tq::testing
