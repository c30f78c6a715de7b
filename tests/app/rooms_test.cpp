// The guide's rooms as the lower rooms reach the higher ones: VIEW's F9
// reaches the record editor with the record's place in its list page.
#include "app/rooms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/editor_fixture.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "maintenance/maintenance_fixture.h"
#include "search/flight_lines.h"

namespace tq::app {
namespace {

using namespace maintenance::testing;

TEST(GuideRooms, VIEWReachesTheRecordEditor) {
  channel::testing::EditorHarnessWith<GuideRooms> s;
  const auto dir = s.scenario.Dir().Path();
  BuildFixture(dir);
  std::vector<std::string> page = RecordsOf(dir / kBurbankFile);
  const std::string line = search::FlightLine(1, data::EncodeSymbol(kBurbank) + page[1]);
  s.Keys("\"X6\" ENTER F10");
  s.RunEditor([&](state::State&, state::Rooms& rooms) {
    rooms.FlightEditor(line, 2, false, 1, page, kBurbank);
    return state::ExitKey::kEsc;  // what the editor itself returns is not asked
  });
  EXPECT_EQ(data::RecordAt(tools::testing::ReadText(dir / kBurbankFile), 2).frequency,
            data::FrequencyIndexByText("X6"));
  EXPECT_EQ(s.scenario.Row(8, 59, 8), "MODIFIED");
}

}  // namespace
}  // namespace tq::app
