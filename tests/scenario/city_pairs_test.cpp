// CITY PAIRS, MILEAGE and ROUTES: the limits and pass sequences of ROUTES,
// the metropolitan rule and twin candidates on hand-made city-pair data, and
// the three commands on the virtual screen with their refusals.
#include "reference/city_pairs.h"

#include <gtest/gtest.h>

#include <map>

#include "app/loading.h"
#include "app/startup.h"
#include "data/distance.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "form/form_fields.h"
#include "scenario/scenario.h"
#include "tools/tools_helpers.h"

namespace tq::reference {
namespace {

data::IndexFile CityPairs(const std::map<int, std::vector<int>>& records) {
  std::string bytes;
  for (const auto& [key, items] : records) {
    bytes += *data::EncodeIndexRecord(data::IndexKind::kCityPair, key, items);
  }
  return data::DecodeIndexFile(bytes);
}

// Miles from a table of pairs (either order); 5000 for any other pair.
MilesBetween Miles(const std::map<std::pair<int, int>, int>& pairs) {
  return [pairs](int a, int b) {
    const auto it = pairs.find({std::min(a, b), std::max(a, b)});
    return it == pairs.end() ? 5000 : it->second;
  };
}

constexpr int kDenver = 43, kAtlanta = 9, kDallas = 38, kHonolulu = 73;

// MILEAGE opens no window: it takes no rooms.
void Mileage(state::State& state, state::Rooms& /*rooms*/) {
  ShowMileage(state.machine, state.errorWindowOpen, state.form);
}

TEST(Routes, PassSequencesWhileNoCityIsConfirmed) {
  const data::IndexFile pairs = CityPairs({{kDenver, {kDallas, kHonolulu}}});
  const RoutesResult shortHaul = FindRoutes(kDenver, kAtlanta, pairs, Miles({{{kAtlanta, kDenver}, 300}}));
  EXPECT_TRUE(shortHaul.cities.empty());
  EXPECT_EQ(shortHaul.limits, (std::vector<int>{336, 386, 436, 486, 536, 586, 636, 686, 736, 786}));
  const RoutesResult longHaul = FindRoutes(kDenver, kAtlanta, pairs, Miles({{{kAtlanta, kDenver}, 3000}}));
  EXPECT_EQ(longHaul.limits, (std::vector<int>{3360, 3560, 3960, 4360}));
}

TEST(Routes, ConfirmedCitiesAfterWideningInTableOrderUnderTheirOwnNames) {
  // DALLAS-INT (1240 through, over 1200) qualifies after one widening, and
  // BURBANK (in the list under 97) as well; HONOLULU lies too far off.
  const data::IndexFile pairs = CityPairs({{kDallas, {kAtlanta}},
                                           {19, {kAtlanta}},
                                           {kDenver, {97, kHonolulu, kDallas}},
                                           {kHonolulu, {kAtlanta}}});
  const RoutesResult r = FindRoutes(kDenver, kAtlanta, pairs,
                                    Miles({{{kAtlanta, kDenver}, 1000},
                                           {{kDallas, kDenver}, 640},
                                           {{kAtlanta, kDallas}, 600},
                                           {{kDenver, 97}, 600},
                                           {{kAtlanta, 97}, 645}}));
  EXPECT_EQ(r.limits, (std::vector<int>{1200, 1250}));
  EXPECT_EQ(r.cities, (std::vector<int>{19, kDallas}));
}

TEST(Routes, NeighbourAirportsOfAMetroEndAreNeverOffered) {
  constexpr int kJfk = 127, kLaGuardia = 128;
  const data::IndexFile pairs =
      CityPairs({{kDenver, {kLaGuardia, kDallas}}, {kLaGuardia, {kJfk}}, {kDallas, {kJfk}}});
  const RoutesResult r = FindRoutes(kDenver, kJfk, pairs,
                                    Miles({{{kDenver, kJfk}, 1620},
                                           {{kDenver, kLaGuardia}, 1620},
                                           {{kJfk, kLaGuardia}, 11},
                                           {{kDallas, kDenver}, 640},
                                           {{kDallas, kJfk}, 1390}}));
  EXPECT_EQ(r.cities, (std::vector<int>{kDallas}));
}

TEST(CityLines, FourCellsToALine) {
  const auto lines = CityCellLines({kAtlanta, kDallas, kDenver, kHonolulu, 201});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "   ATLANTA            DALLAS-INT         DENVER             HONOLULU        ");
  EXPECT_EQ(lines[1], "   YUMA            " + std::string(57, ' '));
  EXPECT_EQ(CityPairsTitle("NEW YORK-JFK    "), "NEW YORK-JFK HAS DIRECT FLIGHTS FROM THESE CITIES");
  EXPECT_EQ(CityPairsTitle("SAN FRANCISCO-AL"), "SAN FRANCISCO-AL HAS DIRECT FLIGHTS FROM THESE CITIES");
  EXPECT_EQ(CityPairsTitle("ST. LOUIS       "), "ST. LOUIS HAS DIRECT FLIGHTS FROM THESE CITIES");
}

// The commands on the guide's screen, over a small built database.
class CommandScenario {
 public:
  CommandScenario() {
    const tools::DatabaseFiles files =
        tools::testing::Built(tools::testing::SourceOf("DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
                                                       "DENVER,DALLAS-INT,,11:00,12:00,DEL,100,M80,\n"
                                                       "DENVER,ATLANTA,,08:00,10:00,DEL,300,M80,\n"
                                                       "DENVER,BOSTON,,08:00,10:00,DEL,301,M80,\n"));
    for (const auto& [name, bytes] : files) {
      s_.Dir().Write(name, bytes);
    }
    s_.Drive([](state::State& state) {
      app::StartUp(state);
      app::LoadDatabase(state);
    });
  }
  void Route(const std::string& to, const std::string& from) {
    auto& v = s_.State().form;
    v.toCity = form::Padded(to, 16);
    v.toIndex = data::CityIndexByName(to);
    v.fromCity = form::Padded(from, 16);
    v.fromIndex = data::CityIndexByName(from);
    s_.Machine().screen.Locate(3, 39);
    s_.Machine().screen.Print(v.toCity);
  }
  testing::Scenario& S() { return s_; }
  using Command = void (*)(state::State&, state::Rooms&);
  bool Run(Command command) {
    return s_.Drive([command](state::State& state, state::Rooms& rooms) { command(state, rooms); });
  }

 private:
  testing::Scenario s_;
};

TEST(CityPairsScenario, TheCitiesWithDirectFlightsToTo) {
  CommandScenario f;
  f.Route("DENVER", "ATLANTA");
  EXPECT_FALSE(f.Run(ShowCityPairs));  // the list waits for a key
  const std::string screen = f.S().Dump();
  EXPECT_NE(screen.find("DENVER HAS DIRECT FLIGHTS FROM THESE CITIES"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   ATLANTA            BOSTON             DALLAS-INT"), std::string::npos) << screen;
  EXPECT_NE(f.S().State().lists.statusText.find("For Reference Only"), std::string::npos);
}

TEST(CityPairsScenario, RoutesListsTheOneStopCities) {
  CommandScenario f;
  f.Route("DENVER", "ATLANTA");
  EXPECT_FALSE(f.Run(ShowRoutes));
  const std::string screen = f.S().Dump();
  EXPECT_NE(screen.find("ONE-STOP CITIES FOR ABOVE CITY PAIR"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   DALLAS-INT"), std::string::npos) << screen;
  CommandScenario none;
  none.Route("DENVER", "BOSTON");
  EXPECT_FALSE(none.Run(ShowRoutes));
  EXPECT_NE(none.S().Dump().find("                          NO ONE-STOP CITIES FOUND"), std::string::npos);
}

// Alt-P prints the lists of CITY PAIRS and ROUTES: ENTIRE, then RETURN and
// Esc close the menu and the list.
TEST(CityPairsScenario, AltPPrintsTheLists) {
  for (CommandScenario::Command command : {ShowCityPairs, ShowRoutes}) {
    CommandScenario f;
    f.Route("DENVER", "ATLANTA");
    f.S().State().print.titleOption = "OFF";
    f.S().State().print.selectionOption = "OFF";
    f.S().Type("ALTP ENTER \"R\" ENTER ESC");
    EXPECT_TRUE(f.Run(command)) << f.S().Dump();
    EXPECT_TRUE(f.S().Sent("~W=print,TXT01=PRINT WINDOW,ENA00,SETUP/"));
    const std::string printed = f.S().Dir().Read("PRINTER.TXT");
    const std::string cell = command == ShowCityPairs ? "   ATLANTA            BOSTON" : "   DALLAS-INT";
    EXPECT_NE(printed.find(cell), std::string::npos) << printed;
  }
}

TEST(CityPairsScenario, MileageAtRowSeven) {
  CommandScenario f;
  f.Route("DENVER", "ATLANTA");
  const int miles = data::DistanceFromBytes(f.S().Dir().Read("distance.dta"), kDenver, kAtlanta);
  EXPECT_TRUE(f.Run(Mileage));
  EXPECT_EQ(f.S().Row(7, 45, 11), form::Padded(" " + std::to_string(miles) + " MILES", 11));
  f.Route("DENVER", "DENVER");
  EXPECT_TRUE(f.Run(Mileage));
  EXPECT_EQ(f.S().Row(7, 45, 11), form::Padded(" 0 MILES", 11));
}

TEST(CityPairsScenario, RefusalsAreErrorWindows) {
  struct Case {
    CommandScenario::Command command;
    const char* to;
    const char* from;
    const char* sent;
  };
  const Case cases[] = {
      {ShowCityPairs, "", "ATLANTA", "~W=Error1,NOWAIT,TXT1=   TOCITY NOT FOUND - REENTER /"},
      {ShowCityPairs, "CHICAGO-ALL", "ATLANTA", "~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER/"},
      {Mileage, "DENVER", "", "~W=Error1,NOWAIT,TXT1=    CITY NOT FOUND - REENTER/"},
      {ShowRoutes, "", "ATLANTA", "~W=Error1,NOWAIT,TXT1=   TOCITY NOT FOUND - REENTER /"},
      {ShowRoutes, "DENVER", "", "~W=Error1,NOWAIT,TXT1= FROMCITY NOT FOUND - REENTER/"},
      {ShowRoutes, "CHICAGO-ALL", "ATLANTA", "~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL-REENTER/"},
      {ShowRoutes, "DENVER", "DALLAS-ALL", "~W=Error1,NOWAIT,TXT1= FROMCITY CANNOT BE -ALL-REENTER/"},
  };
  for (const Case& c : cases) {
    CommandScenario f;
    f.Route(c.to, c.from);
    EXPECT_TRUE(f.Run(c.command)) << c.sent;
    EXPECT_TRUE(f.S().Sent(c.sent)) << c.sent;
    EXPECT_EQ(f.S().State().errorWindowOpen, 1);
  }
}

}  // namespace
}  // namespace tq::reference
