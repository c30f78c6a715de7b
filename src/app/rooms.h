// The guide's rooms as the lower rooms reach them: the real function-key and
// reference windows behind the interface of state/rooms.h.
#pragma once

#include <string>

#include "state/rooms.h"

namespace tq::app {

class GuideRooms final : public state::Rooms {
 public:
  // Opens the function-key window of reference.
  std::string FunctionKeyWindow(state::State& state, platform::Key key, const state::SelectKey& selectKey,
                                bool& chainFlag) override;
  // Opens the F6 menu of reference.
  void MiscReferenceMenu(state::State& state, platform::Key key) override;
  // Opens the F7 equipment list of reference.
  std::string EquipmentListWindow(state::State& state, platform::Key key) override;
  // Opens the print menu of printing.
  void PrintMenu(state::State& state, int mode, const std::vector<search::ListItem>& lines, int current,
                 std::string_view title, int cityIndex) override;
  // Runs the record editor of maintenance.
  void FlightEditor(state::State& state, const std::string& flightLine, int recordPos, bool paged, int page,
                    std::vector<std::string>& pageRecords, int city) override;
};

}  // namespace tq::app
