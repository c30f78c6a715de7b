// SEARCH and VIEW reached from the query form through the F5 menu: a
// through flight placed leg by leg, a city's flight copied into the selected
// flights, and the form and its label bar given back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "query/query_form.h"
#include "reference/window_rects.h"
#include "scenario/scenario.h"

namespace tq::reference {
namespace {

constexpr int kDenver = 43, kChicago = 29, kBoston = 17;

data::FlightRecord Record(int origin, int departHour, int arriveHour, int number) {
  data::FlightRecord r;
  r.origin = origin;
  r.departHour = departHour;
  r.arriveHour = arriveHour;
  r.airline = 104;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(number);
  r.equipment = 8;
  return r;
}

class Journey {
 public:
  Journey() {
    s_.Dir().Write("fltdate.dat", "+-j");
    Write(kDenver, {Record(kChicago, 10, 12, 77), Record(kBoston, 8, 11, 12)});
    Write(kChicago, {Record(kBoston, 7, 9, 77)});
    Write(kBoston, {});
    s_.Drive([](state::State& state) { app::StartUp(state); });
    s_.State().cityRect = kCityRect;
    s_.State().airlineRect = kAirlineRect;
    s_.State().calendarRect = kCalendarRect;
  }
  void Run(const std::string& keys) {
    s_.Type(keys);
    s_.Drive([](state::State& state, state::Rooms& rooms) { query::RunQueryScreens(state, rooms); });
  }
  tq::testing::Scenario& S() { return s_; }

 private:
  void Write(int city, const std::vector<data::FlightRecord>& records) {
    std::string bytes = data::EncodeHeader(static_cast<int>(records.size()));
    for (const auto& r : records) {
      bytes += data::EncodeRecord(r);
    }
    s_.Dir().Write(data::FlightFileNameOf(city), bytes);
  }
  tq::testing::Scenario s_;
};

std::string Down(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) {
    keys += "DOWN ";
  }
  return keys;
}

TEST(F5SearchViewJourney, SearchPlacesAThroughFlightLegByLeg) {
  Journey j;
  // Item 5 of the menu: SEARCH.
  j.Run("F5 " + Down(4) + "ENTER \"DENVER\" ENTER \"UAL\" \"77\" F10 ENTER");
  EXPECT_EQ(j.S().Row(14, 3, 70), " DENVER           CHICAGO-OHARE    10:00A 12:00P  UAL    77   D10     ")
      << j.S().Dump();
  EXPECT_EQ(j.S().Row(15, 3, 70), " CHICAGO-OHARE    BOSTON            7:00A  9:00A  UAL    77   D10     ");
  EXPECT_EQ(j.S().State().editing.f5Mode, 0);
  EXPECT_EQ(j.S().Row(25, 3, 7), "F1-HLP ");
}

TEST(F5SearchViewJourney, ViewCopiesAFlightOfTheCity) {
  Journey j;
  // Item 4 of the menu: VIEW; then DENVER from the city list and its second flight.
  j.Run("F5 " + Down(3) + "ENTER " + Down(kDenver - 1) + "ENTER DOWN ENTER");
  EXPECT_EQ(j.S().Row(14, 3, 70), " DENVER           BOSTON            8:00A 11:00A  UAL    12   D10     ")
      << j.S().Dump();
  EXPECT_EQ(j.S().State().editing.f5Mode, 0);
  EXPECT_EQ(j.S().State().form.toIndex, 0);  // the form's TO is given back
  EXPECT_EQ(j.S().Row(25, 3, 7), "F1-HLP ");
}

}  // namespace
}  // namespace tq::reference
