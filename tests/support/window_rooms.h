// The rooms as the reference room and those above it up to printing see
// them: the function-key windows are the real ones, run on the state the
// rooms were made with; the print menu and the record editor are noted only
// (tests/support/recording_rooms.h).
#pragma once

#include <string>

#include "reference/function_keys.h"
#include "support/recording_rooms.h"

namespace tq::testing {

class WindowRooms : public RecordingRooms {
 public:
  explicit WindowRooms(state::State& state) : state_(state) {}

  std::string FunctionKeyWindow(platform::Key key, const state::SelectKey& selectKey,
                                bool& chainFlag) override {
    return reference::FunctionKeyWindow(state_, *this, key, selectKey, chainFlag);
  }
  void MiscReferenceMenu(platform::Key key) override { reference::MiscReferenceMenu(state_, *this, key); }
  std::string EquipmentListWindow(platform::Key key) override {
    return reference::EquipmentListWindow(state_, *this, key);
  }

 private:
  state::State& state_;
};

}  // namespace tq::testing
