// The record editor reached as a user reaches it: the query form, F5, VIEW,
// a city and F9 on one of its flights; a change, F10, and the changed line
// in VIEW when it is opened again. Deleting a flight of an airport listed
// under two names changes both of its files.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "maintenance/maintenance_fixture.h"
#include "query/query_form.h"
#include "reference/window_rects.h"
#include "scenario/scenario.h"
#include "search/flight_lines.h"

namespace tq::maintenance {
namespace {

using namespace testing;
using tools::testing::ReadText;

class Journey {
 public:
  Journey() {
    BuildFixture(s_.Dir().Path());
    s_.Drive([](state::State& state) { app::StartUp(state); });
    s_.State().cityRect = reference::kCityRect;
    s_.State().airlineRect = reference::kAirlineRect;
    s_.State().calendarRect = reference::kCalendarRect;
  }
  void Run(const std::string& keys) {
    s_.Type(keys);
    s_.Drive([](state::State& state, state::Rooms& rooms) { query::RunQueryScreens(state, rooms); });
  }
  // F5, VIEW, and the city at table position city.
  static std::string View(int city) {
    std::string keys = "F5 DOWN DOWN DOWN ENTER ";
    for (int i = 1; i < city; ++i) {
      keys += "DOWN ";
    }
    return keys + "ENTER ";
  }
  tq::testing::Scenario& S() { return s_; }

 private:
  tq::testing::Scenario s_;
};

TEST(ViewJourney, AChangeThroughF9IsInTheFileAndInViewAgain) {
  Journey j;
  // DENVER's second flight (from CHICAGO-OHARE, X67): every day but Saturday.
  j.Run(Journey::View(kDenver) + "DOWN F9 PGUP \"X6\" ENTER F10");
  const data::FlightRecord r = data::RecordAt(ReadText(j.S().Dir().Path() / kDenverFile), 2);
  EXPECT_EQ(r.origin, data::CityIndexByName("CHICAGO-OHARE"));
  EXPECT_EQ(r.frequency, data::FrequencyIndexByText("X6")) << j.S().Dump();
  EXPECT_TRUE(j.S().State().flightsChanged);
  EXPECT_EQ(CheckDirectory(j.S().Dir().Path()), std::vector<std::string>{});

  j.Run(Journey::View(kDenver));
  const std::string line = search::FlightLine(1, data::EncodeSymbol(kDenver) + data::EncodeRecord(r));
  EXPECT_NE(j.S().Dump().find(line.substr(1, 60)), std::string::npos) << j.S().Dump();
}

TEST(ViewJourney, ADeletionThroughF9MarksBothFilesOfATwin) {
  Journey j;
  // BURBANK's first flight: a leave time of 00:00A and F10 delete it.
  j.Run(Journey::View(kBurbank) + "F9 TAB \"00:00A\" F10");
  for (const char* file : {kBurbankFile, kTwinFile}) {
    EXPECT_TRUE(data::IsDeleted(data::RecordAt(ReadText(j.S().Dir().Path() / file), 1)))
        << file << j.S().Dump();
  }
  EXPECT_EQ(ReadText(j.S().Dir().Path() / kBurbankFile), ReadText(j.S().Dir().Path() / kTwinFile));
  j.Run(Journey::View(kBurbank));
  EXPECT_NE(j.S().Dump().find("   DELETED   "), std::string::npos) << j.S().Dump();
}

}  // namespace
}  // namespace tq::maintenance
