// The guide's rooms as the lower rooms reach them: the real function-key and
// reference windows behind the interface of state/rooms.h.
#pragma once

#include <string>

#include "state/rooms.h"

namespace tq::app {

class GuideRooms final : public state::Rooms {
 public:
  // Opens the function-key window of reference.
  void FunctionKeyWindow(state::State& state, const std::string& key, const std::string& selectKey,
                         bool& chainFlag, std::string& result) override;
  // Opens the F6 menu of reference.
  void MiscReferenceMenu(state::State& state, const std::string& key, const std::string& selectKey,
                         bool& chainFlag, std::string& result) override;
  // Opens the F7 equipment list of reference.
  void EquipmentListWindow(state::State& state, const std::string& key, const std::string& selectKey,
                           bool& chainFlag, std::string& result) override;
};

}  // namespace tq::app
