// The route map on a small database: what it reads of the database, the
// arcs of a city's routes, its keys, and whole screens (text and
// attributes) of the whole map, a city's routes, a route between two
// cities, the ASCII map and the monochrome map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "atlas/atlas_app.h"
#include "atlas/map_screen.h"
#include "atlas/routes.h"
#include "data/tables.h"
#include "map/outlines.h"
#include "platform/machine.h"
#include "platform/virtual.h"
#include "support/golden.h"
#include "tools/sample.h"
#include "tools/tools_helpers.h"

namespace tq::atlas {
namespace {

constexpr int kAtlanta = 9, kDenver = 43;

const char* const kFlights =
    "CHICAGO-OHARE,DENVER,,07:00,10:30,UAL,100,D10,\n"
    "CHICAGO-OHARE,DENVER,135,12:00,15:30,UAL,102,D10,\n"
    "ATLANTA,DENVER,,08:00,13:00,DEL,200,M80,\n"
    "HONOLULU,DENVER,X7,09:00,13:00,UAL,300,D10,\n"
    "ANCHORAGE,DENVER,,09:00,13:00,UAL,400,D10,\n"
    "DALLAS-INT,DENVER,,07:00,10:00,AAL,500,M80,\n"
    "DENVER,CHICAGO-OHARE,,07:00,08:30,UAL,101,D10,\n"
    "DENVER,ATLANTA,,08:00,10:00,DEL,201,M80,\n"
    "DENVER,DALLAS-INT,,11:00,12:00,AAL,501,M80,\n"
    "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
    "ATLANTA,DALLAS-INT,,11:00,14:00,DEL,101,M80,\n"
    "CHICAGO-OHARE,ATLANTA,,08:00,10:00,DEL,110,M80,\n"
    "ATLANTA,CHICAGO-OHARE,,08:00,10:00,DEL,111,M80,\n"
    "BOSTON,ATLANTA,,08:00,10:00,DEL,120,M80,\n"
    "ATLANTA,BOSTON,,08:00,10:00,DEL,121,M80,\n"
    "MIAMI,ATLANTA,,08:00,10:00,DEL,130,M80,\n";

// A database folder of the fixture flights.
class Fixture {
 public:
  Fixture() : Fixture(tools::testing::SourceOf(kFlights)) {}
  explicit Fixture(const tools::Source& source) {
    for (const auto& [name, bytes] : tools::testing::Built(source)) {
      dir_.Write(name, bytes);
    }
  }
  platform::FileSystem Files() const { return {dir_.Path(), dir_.Path() / "B"}; }
  const tq::testing::TempDir& Dir() const { return dir_; }

 private:
  tq::testing::TempDir dir_;
};

const Destination* Find(const CityRoutes& routes, int city) {
  for (const Destination& d : routes.destinations) {
    if (d.city == city) return &d;
  }
  return nullptr;
}

int City(std::string_view name) { return data::CityIndexByName(name); }

TEST(RouteData, ACitysRoutesCountTheFlightsOfAWeek) {
  Fixture f;
  RouteData data(f.Files());
  ASSERT_EQ(data.Error(), "");
  const CityRoutes routes = data.RoutesOf(kDenver);
  ASSERT_EQ(routes.destinations.size(), 5u);
  struct Case {
    const char* city;
    int perWeek;
  };
  for (const Case c :
       {Case{"CHICAGO-OHARE", 10}, {"ATLANTA", 7}, {"HONOLULU", 6}, {"ANCHORAGE", 7}, {"DALLAS-INT", 7}}) {
    const Destination* d = Find(routes, City(c.city));
    ASSERT_NE(d, nullptr) << c.city;
    EXPECT_EQ(d->perWeek, c.perWeek) << c.city;
    EXPECT_EQ(d->miles, data.Miles(kDenver, City(c.city))) << c.city;
    EXPECT_GT(d->miles, 0) << c.city;
  }
  EXPECT_TRUE(std::is_sorted(routes.destinations.begin(), routes.destinations.end(),
                             [](const auto& a, const auto& b) { return a.city < b.city; }));
  // The cities with flights: no -ALL entry, a twin once.
  for (const int city : data.Cities()) {
    EXPECT_FALSE(data::IsAllCity(city));
    EXPECT_EQ(data::NormaliseToSide(city), city);
  }
  EXPECT_EQ(data.RoutesOf(City("MIAMI")).destinations.size(), 0u);  // flights only to it
}

TEST(RouteData, ARouteBetweenTwoCitiesHasItsNonStopsAndConnectingCities) {
  Fixture f;
  RouteData data(f.Files());
  const PairRoute route = data.Between(kAtlanta, kDenver);
  EXPECT_EQ(route.nonStops, 7);
  EXPECT_EQ(route.miles, data.Miles(kAtlanta, kDenver));
  const auto via = std::find_if(route.via.begin(), route.via.end(),
                                [](const Connection& c) { return c.city == City("DALLAS-INT"); });
  ASSERT_NE(via, route.via.end());
  EXPECT_EQ(via->firstLeg, 7);
  EXPECT_EQ(via->secondLeg, 7);
  EXPECT_EQ(via->miles, data.Miles(kAtlanta, via->city) + data.Miles(via->city, kDenver));
  EXPECT_EQ(data.Between(City("BOSTON"), City("MIAMI")).nonStops, 0);
}

TEST(RouteData, AMissingOrDamagedFileIsNamed) {
  {
    Fixture f;
    std::filesystem::remove(f.Dir().Path() / "citypair.dta");
    EXPECT_EQ(RouteData(f.Files()).Error(), (f.Dir().Path() / "citypair.dta").string() + " is missing");
  }
  {
    Fixture f;
    f.Dir().Write("citypair.dta", std::string("\x01\x02", 2));
    EXPECT_EQ(RouteData(f.Files()).Error(), (f.Dir().Path() / "citypair.dta").string() + " is damaged");
  }
  {
    Fixture f;
    std::filesystem::remove(f.Dir().Path() / "distance.dta");
    EXPECT_NE(RouteData(f.Files()).Error().find("distance.dta"), std::string::npos);
  }
}

// Each arc of DENVER's routes ends on the dot of its city, the insets' cities too.
TEST(MapScreen, TheArcsOfACitysRoutesEndOnTheirCitiesDots) {
  Fixture f;
  RouteData data(f.Files());
  ScreenState state;
  state.from = kDenver;
  state.routes = data.RoutesOf(kDenver);
  const Layout layout = LayoutFor(25, 80, true);
  const map::View view(layout.mapCols * 2, layout.mapRows * 4);
  const map::Canvas canvas = DrawMapCanvas(layout, view, {}, state, 0);
  for (const Destination& d : state.routes->destinations) {
    const map::Dot dot = view.ToDots(CityPlace(d.city)->at);
    EXPECT_TRUE(canvas.IsSet(static_cast<int>(std::lround(dot.x)), static_cast<int>(std::lround(dot.y))))
        << data::CityName(d.city);
    EXPECT_EQ(
        canvas.InkAt(static_cast<int>(std::lround(dot.x)) / 2, static_cast<int>(std::lround(dot.y)) / 4) > 0,
        true);
  }
  const map::Dot denver = view.ToDots(CityPlace(kDenver)->at);
  EXPECT_TRUE(canvas.IsSet(static_cast<int>(std::lround(denver.x)), static_cast<int>(std::lround(denver.y))));
}

TEST(Keys, EachKeyHasItsAction) {
  struct Case {
    const char* script;
    bool typing;
    Action action;
  };
  const Case cases[] = {
      {"ESC", false, Action::kLeave},         {"CTRLC", true, Action::kLeave},
      {"ENTER", false, Action::kEnter},       {"TAB", false, Action::kTab},
      {"SHTAB", true, Action::kTab},          {"BKSP", true, Action::kBackspace},
      {"\"+\"", true, Action::kZoomIn},       {"\"-\"", false, Action::kZoomOut},
      {"\"-\"", true, Action::kCharacter},    {"\"D\"", false, Action::kCharacter},
      {"SPACE", false, Action::kNone},        {"SPACE", true, Action::kCharacter},
      {"F1", false, Action::kHelp},           {"F2", true, Action::kCityList},
      {"LEFT", false, Action::kPanLeft},      {"RIGHT", false, Action::kPanRight},
      {"UP", false, Action::kPanUp},          {"DOWN", false, Action::kPanDown},
      {"HOME", false, Action::kWholeMap},     {"PGDN", false, Action::kNextCity},
      {"PGUP", false, Action::kPreviousCity}, {"DEL", false, Action::kDelete},
      {"F10", false, Action::kMenu},          {"F9", false, Action::kNone},
  };
  for (const Case& c : cases) {
    const auto keys = platform::ParseKeyScript(c.script);
    ASSERT_TRUE(keys && keys->size() == 1) << c.script;
    EXPECT_EQ(ActionOf(keys->front(), c.typing).action, c.action) << c.script << (c.typing ? " typing" : "");
  }
}

// The map on the virtual terminal, driven by a key script.
class MapRun {
 public:
  explicit MapRun(Look look = {}, const tools::Source& source = tools::testing::SourceOf(kFlights))
      : fixture_(source),
        keys_(),
        machine_(display_, keys_, platform::Clock(std::nullopt, true), fixture_.Files(),
                 platform::Printer("/dev/null"), runner_) {
    display_.SetUnicode(look.unicode);
    setup_.look = look;
    const map::Outlines outlines =
        map::ReadOutlines(std::filesystem::path(TQ_SOURCE_DIR) / "resources" / "atlas.map");
    setup_.outlines = outlines.lines;
  }
  // Runs until Esc (true) or until the script ends (false).
  bool Run(const std::string& script) {
    keys_.Add(script);
    RouteData data(fixture_.Files());
    try {
      RunAtlas(machine_, data, setup_);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  const platform::CellGrid& Screen() const { return display_.LastCells(); }
  AtlasSetup& Setup() { return setup_; }
  const Fixture& Database() const { return fixture_; }
  platform::VirtualDisplay& Display() { return display_; }

 private:
  Fixture fixture_;
  platform::VirtualDisplay display_;
  platform::ScriptKeys keys_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  AtlasSetup setup_;
};

std::string Row(const platform::CellGrid& grid, int row) { return grid.RowText(row); }

// A city whose flights only leave it (no flight lands there) is a city of
// the database all the same, with its routes.
TEST(RouteData, ACityWithDeparturesOnlyHasItsRoutes) {
  Fixture f(
      tools::testing::SourceOf("CHICAGO-OHARE,BOSTON,,07:00,09:00,AAL,60,72S,\n"
                               "DENVER,CHICAGO-OHARE,,10:00,11:30,UAL,61,72S,\n"
                               "LOS ANGELES-LAX,BURBANK,,10:00,10:30,UAL,62,72S,\n"));
  RouteData data(f.Files());
  ASSERT_EQ(data.Error(), "");
  for (const char* name : {"BOSTON", "CHICAGO-OHARE", "DENVER", "BURBANK", "LOS ANGELES-LAX"}) {
    EXPECT_NE(std::find(data.Cities().begin(), data.Cities().end(), City(name)), data.Cities().end()) << name;
  }
  const CityRoutes routes = data.RoutesOf(City("BOSTON"));
  ASSERT_EQ(routes.destinations.size(), 1u);
  EXPECT_EQ(routes.destinations[0].city, City("CHICAGO-OHARE"));
  EXPECT_EQ(routes.destinations[0].perWeek, 7);
  MapRun run({}, tools::testing::SourceOf("CHICAGO-OHARE,BOSTON,,07:00,09:00,AAL,60,72S,\n"));
  EXPECT_FALSE(run.Run("\"BOSTON\" ENTER"));
  EXPECT_NE(Row(run.Screen(), 3).find("NON-STOP TO 1 CITY"), std::string::npos) << Row(run.Screen(), 3);
}

TEST(MapScreen, WholeMap) {
  MapRun run;
  EXPECT_FALSE(run.Run(""));
  tq::testing::ExpectScreenMatchesGolden(run.Screen(), "atlas_whole_map");
}

TEST(MapScreen, DenversRoutes) {
  MapRun run;
  EXPECT_FALSE(run.Run("\"DEN\" ENTER PGDN"));
  EXPECT_NE(Row(run.Screen(), 1).find("FROM: DENVER"), std::string::npos) << Row(run.Screen(), 1);
  tq::testing::ExpectScreenMatchesGolden(run.Screen(), "atlas_denver");
}

TEST(MapScreen, TwoCityRoute) {
  MapRun run;
  // ATLANTA's routes, then DENVER as the other end from the panel.
  EXPECT_FALSE(run.Run("\"ATLANTA\" ENTER PGDN PGDN PGDN ENTER"));
  EXPECT_NE(Row(run.Screen(), 1).find("TO: DENVER"), std::string::npos) << Row(run.Screen(), 1);
  tq::testing::ExpectScreenMatchesGolden(run.Screen(), "atlas_two_cities");
}

TEST(MapScreen, AsciiMap) {
  MapRun run(Look{false, false});
  EXPECT_FALSE(run.Run("\"DENVER\" ENTER"));
  for (int r = 1; r <= run.Screen().Rows(); ++r) {
    for (const char ch : Row(run.Screen(), r)) {
      ASSERT_GE(static_cast<unsigned char>(ch), 0x20) << "row " << r;
      ASSERT_LT(static_cast<unsigned char>(ch), 0x7F) << "row " << r;
    }
  }
  tq::testing::ExpectScreenMatchesGolden(run.Screen(), "atlas_ascii");
}

TEST(MapScreen, MonochromeMap) {
  MapRun run(Look{true, true});
  EXPECT_FALSE(run.Run("\"DENVER\" ENTER"));
  tq::testing::ExpectScreenMatchesGolden(run.Screen(), "atlas_mono");
}

TEST(MapScreen, BadInputIsSaidAndLosesNothing) {
  MapRun run;
  EXPECT_FALSE(run.Run("\"DENVER\" ENTER TAB \"ZZZ\" ENTER"));
  EXPECT_NE(Row(run.Screen(), 25).find("CITY NOT FOUND - REENTER"), std::string::npos);
  EXPECT_NE(Row(run.Screen(), 1).find("FROM: DENVER"), std::string::npos);  // still chosen
  MapRun area;
  EXPECT_FALSE(area.Run("\"NEW YORK-A\" ENTER"));
  EXPECT_NE(Row(area.Screen(), 25).find("NEW YORK-ALL IS AN AREA"), std::string::npos)
      << Row(area.Screen(), 25);
  MapRun none;
  EXPECT_FALSE(none.Run("\"AKRON\" ENTER"));
  EXPECT_NE(Row(none.Screen(), 25).find("AKRON HAS NO FLIGHTS"), std::string::npos) << Row(none.Screen(), 25);
  MapRun bare;
  bare.Setup().outlines.clear();
  bare.Setup().outlineError = "/x/atlas.map: cannot be read";
  EXPECT_FALSE(bare.Run("\"DENVER\" ENTER"));
  EXPECT_NE(Row(bare.Screen(), 25).find("NO MAP OUTLINES: /x/atlas.map: cannot be read"), std::string::npos);
  EXPECT_NE(Row(bare.Screen(), 1).find("FROM: DENVER"), std::string::npos);
}

// Tab takes a typed city as Enter does before it moves to the other field,
// as the query form keeps what was typed in a field left with Tab.
TEST(MapScreen, TabTakesTheTypedCity) {
  MapRun run;
  EXPECT_FALSE(run.Run("\"DENVER\" TAB \"ATLANTA\" ENTER"));
  EXPECT_NE(Row(run.Screen(), 1).find("FROM: DENVER"), std::string::npos) << Row(run.Screen(), 1);
  EXPECT_NE(Row(run.Screen(), 1).find("TO: ATLANTA"), std::string::npos) << Row(run.Screen(), 1);
  // TO first: Tab still goes on to FROM.
  MapRun back;
  EXPECT_FALSE(back.Run("TAB \"ATLANTA\" TAB \"DENVER\" ENTER"));
  EXPECT_NE(Row(back.Screen(), 1).find("FROM: DENVER"), std::string::npos) << Row(back.Screen(), 1);
  EXPECT_NE(Row(back.Screen(), 1).find("TO: ATLANTA"), std::string::npos) << Row(back.Screen(), 1);
  // A name that is no city stays in its field with the message.
  MapRun wrong;
  EXPECT_FALSE(wrong.Run("\"ZZZ\" TAB"));
  EXPECT_NE(Row(wrong.Screen(), 1).find("FROM: ZZZ "), std::string::npos) << Row(wrong.Screen(), 1);
  EXPECT_NE(Row(wrong.Screen(), 25).find("CITY NOT FOUND - REENTER"), std::string::npos);
}

// F10: the menu; its Exit leaves as Esc does, Esc in it only closes it.
TEST(MapScreen, TheMenusExitLeaves) {
  MapRun run;
  EXPECT_FALSE(run.Run("\"DENVER\" ENTER F10 DOWN"));
  EXPECT_NE(Row(run.Screen(), 2).find("MENU"), std::string::npos) << Row(run.Screen(), 2);
  EXPECT_NE(Row(run.Screen(), 4).find("Whole map"), std::string::npos) << Row(run.Screen(), 4);
  EXPECT_EQ(run.Screen().At(4, 4).attr, 0x0E);  // the bar
  MapRun closed;
  EXPECT_FALSE(closed.Run("F10 ESC"));
  EXPECT_EQ(Row(closed.Screen(), 2).find("MENU"), std::string::npos) << Row(closed.Screen(), 2);
  MapRun left;
  EXPECT_TRUE(left.Run("F10 \"E\" ENTER"));
  MapRun up;
  EXPECT_TRUE(up.Run("F10 UP ENTER"));  // the bar goes round to Exit
}

// F2: the guide's city list on the text screen; its choice fills the field.
TEST(MapScreen, TheCityListChoosesACity) {
  MapRun run;
  EXPECT_FALSE(run.Run("F2 DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER"));
  EXPECT_NE(Row(run.Screen(), 1).find("FROM: ATLANTA"), std::string::npos) << Row(run.Screen(), 1);
  EXPECT_NE(Row(run.Screen(), 3).find("NON-STOP TO 5 CITIES"), std::string::npos) << Row(run.Screen(), 3);
}

// A damaged flight file: the map says which, and shows what it could read.
TEST(MapScreen, ADamagedFlightFileIsNamed) {
  MapRun run;
  run.Database().Dir().Write("HONOLULU.flt", std::string(30, '\x01'));
  EXPECT_FALSE(run.Run("\"DENVER\" ENTER"));
  EXPECT_NE(Row(run.Screen(), 25).find("CANNOT READ "), std::string::npos) << Row(run.Screen(), 25);
  EXPECT_NE(Row(run.Screen(), 25).find("HONOLULU.flt"), std::string::npos) << Row(run.Screen(), 25);
  EXPECT_NE(Row(run.Screen(), 3).find("NON-STOP TO 5 CITIES"), std::string::npos) << Row(run.Screen(), 3);
}

// A long panel follows its bar: on the sample database DENVER has more
// destinations than the panel has rows.
TEST(MapScreen, ThePanelScrollsWithItsBar) {
  MapRun run({}, tools::GenerateSample({}));
  std::string script = "\"DENVER\" ENTER";
  for (int i = 0; i < 25; ++i) {
    script += " PGDN";
  }
  EXPECT_FALSE(run.Run(script));
  const platform::CellGrid& screen = run.Screen();
  const int panel = 50;  // a column inside the panel
  int barRow = 0;
  for (int r = 6; r < 25; ++r) {
    if (screen.At(r, panel).attr == 0x70) barRow = r;
  }
  ASSERT_GT(barRow, 0) << tq::testing::ScreenDump(screen);
  EXPECT_EQ(barRow, 24);  // the last row of the panel
  // The 26th destination is under the bar, and the first is out of sight.
  RouteData data(run.Database().Files());
  const CityRoutes routes = data.RoutesOf(kDenver);
  ASSERT_GT(routes.destinations.size(), 26u);
  EXPECT_NE(screen.RowText(barRow).find(std::string(data::CityName(routes.destinations[25].city))),
            std::string::npos)
      << screen.RowText(barRow);
  EXPECT_EQ(screen.RowText(6).find(std::string(data::CityName(routes.destinations[0].city))),
            std::string::npos);
}

TEST(MapScreen, EscLeavesAndTheScreenFollowsTheTerminalsSize) {
  MapRun run;
  run.Display().SetCellSize(40, 120);
  EXPECT_TRUE(run.Run("\"DENVER\" ENTER ESC"));
  EXPECT_EQ(run.Screen().Rows(), 40);
  EXPECT_EQ(run.Screen().Cols(), 120);
  EXPECT_NE(run.Screen().RowText(40).find("Esc-Leave"), std::string::npos);
}

}  // namespace
}  // namespace tq::atlas
