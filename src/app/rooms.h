// The guide's rooms as the lower rooms reach them: the real function-key and
// reference windows, the print menu and the record editor behind the
// interface of state/rooms.h, each run on the guide's program state.
#pragma once

#include <string>

#include "state/rooms.h"
#include "state/state.h"

namespace tq::app {

class GuideRooms final : public state::Rooms {
 public:
  // The screens run on state; the windows they open in turn open through
  // onward: these rooms, or rooms that stand in front of them and hand on
  // to them.
  explicit GuideRooms(state::State& state) : state_(state), onward_(*this) {}
  GuideRooms(state::State& state, state::Rooms& onward) : state_(state), onward_(onward) {}

  // Opens the function-key window of reference.
  std::string FunctionKeyWindow(platform::Key key, const state::SelectKey& selectKey,
                                bool& chainFlag) override;
  // Opens the F6 menu of reference.
  void MiscReferenceMenu(platform::Key key) override;
  // Opens the F7 equipment list of reference.
  std::string EquipmentListWindow(platform::Key key) override;
  // Opens the print menu of printing.
  void PrintMenu(int mode, const std::vector<search::ListItem>& lines, int current, std::string_view title,
                 int cityIndex) override;
  // Runs the record editor of maintenance.
  void FlightEditor(const std::string& flightLine, int recordPos, bool paged, int page,
                    std::vector<std::string>& pageRecords, int city) override;

 private:
  state::State& state_;
  state::Rooms& onward_;
};

}  // namespace tq::app
