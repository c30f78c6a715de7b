// F10 on a valid query form runs the search: the mileage at row 7, the
// connecting city being read on row 25, the results kept for the next
// query; Escape during the one-stop search returns to the TO field with the
// form as it was and nothing kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "app/loading.h"
#include "app/startup.h"
#include "data/distance.h"
#include "data/tables.h"
#include "form/form_fields.h"
#include "query/query_form.h"
#include "query/start_search.h"
#include "scenario.h"
#include "tools/database.h"
#include "tools/tools_helpers.h"

namespace tq {
namespace {

using form::Field;
using testing::Scenario;

const char* const kFlights =
    "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
    "DENVER,DALLAS-INT,,11:00,12:00,DEL,100,M80,\n"
    "HONOLULU,ATLANTA,,08:00,10:00,DEL,200,M80,\n"
    "DENVER,HONOLULU,,11:00,18:00,DEL,200,M80,\n"
    "DENVER,ATLANTA,,08:00,10:00,DEL,300,M80,\n";

class SearchScenario {
 public:
  explicit SearchScenario(const char* flights = kFlights) {
    const tools::DatabaseFiles files = tools::testing::Built(tools::testing::SourceOf(flights));
    for (const auto& [name, bytes] : files) {
      s_.Dir().Write(name, bytes);
    }
    s_.Drive([](state::State& state) {
      app::StartUp(state);
      app::LoadDatabase(state);
    });
    Set(Field::kTo, "DENVER", 43);
    Set(Field::kFrom, "ATLANTA", 9);
    Set(Field::kDate, "12-23-26");
    Set(Field::kDay, "WEDNESDAY");
    Set(Field::kTime, "8A");
  }
  void Set(Field field, const std::string& text, int index = 0) {
    form::FieldText(Values(), field) = form::Padded(text, form::Layout(field).description.width);
    if (int* i = form::FieldIndex(Values(), field)) {
      *i = index;
    }
  }
  void OneStopThrough(const std::string& city1, const std::string& city2) {
    Values().oneStop = true;
    Set(Field::kPreferredCity1, city1, data::CityIndexByName(city1));
    Set(Field::kPreferredCity2, city2, data::CityIndexByName(city2));
  }
  state::FormValues& Values() { return s_.State().form; }
  bool Run(std::string_view keys) {
    s_.Type(keys);
    return s_.Drive([](state::State& state, state::Rooms& rooms) { query::RunQueryScreens(state, rooms); });
  }
  Scenario& S() { return s_; }

 private:
  Scenario s_;
};

TEST(SearchScenario, F10ShowsTheMileageAndRunsTheSearch) {
  SearchScenario f;
  const int miles = data::DistanceFromBytes(f.S().Dir().Read("distance.dta"), 43, 9);
  ASSERT_GT(miles, 0);
  EXPECT_FALSE(f.Run("F10 ESC"));  // the results, closed: back at the TO field
  EXPECT_EQ(f.S().Row(7, 45, 11), form::Padded(" " + std::to_string(miles) + " MILES", 11));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  EXPECT_EQ(f.S().State().lastSearch->results.nonStops.size(), 1u);
  EXPECT_EQ(f.S().State().editing.fieldCursorRow, 3);
  EXPECT_EQ(f.S().State().editing.fieldCursorCol, 39);
}

// Damaged files answer nothing: the message window names the file (and the
// record), the form stays and no results are kept.
TEST(SearchScenario, ADamagedFileOrAFifoIsNamedNotAnsweredFrom) {
  struct Case {
    const char* what;
    std::function<void(const testing::TempDir&)> damage;
    std::string message;
  };
  const Case cases[] = {
      {"a time byte changed",
       [](const testing::TempDir& dir) {
         std::string bytes = dir.Read("DENVER!!.flt");
         bytes[data::RecordOffset(1) + 2] = static_cast<char>(data::kAlphabet[40]);  // hour 39
         dir.Write("DENVER!!.flt", bytes);
       },
       "  CANNOT READ DENVER!!.flt RECORD 1 "},
      {"a FIFO in place of the file",
       [](const testing::TempDir& dir) {
         std::filesystem::remove(dir.Path() / "DENVER!!.flt");
         ASSERT_EQ(::mkfifo((dir.Path() / "DENVER!!.flt").c_str(), 0644), 0);
       },
       "  CANNOT READ DENVER!!.flt "},
  };
  for (const Case& c : cases) {
    SearchScenario f;
    c.damage(f.S().Dir());
    EXPECT_FALSE(f.Run("F10")) << c.what;  // back in the form, the message up
    EXPECT_TRUE(f.S().Sent("~W=Error1,NOWAIT,TXT1=" + c.message + "/")) << c.what;
    EXPECT_FALSE(f.S().State().lastSearch.has_value()) << c.what;
  }
}

// BOSTON's file holds a flight from DENVER: read as DENVER's, it is a flight
// from the city to itself, and the search for HONOLULU reads past it.
TEST(SearchScenario, SwappedFlightFilesAreNotAnsweredFrom) {
  SearchScenario f(
      "DENVER,HONOLULU,,08:00,16:00,UAL,1,D10,\n"
      "BOSTON,DENVER,,08:00,13:00,UAL,2,D10,\n"
      "BOSTON,HONOLULU,,08:00,20:00,UAL,3,D10,\n");
  f.Set(Field::kFrom, "HONOLULU", data::CityIndexByName("HONOLULU"));
  const std::string denver = f.S().Dir().Read("DENVER!!.flt");
  f.S().Dir().Write("DENVER!!.flt", f.S().Dir().Read("BOSTON!!.flt"));
  f.S().Dir().Write("BOSTON!!.flt", denver);
  EXPECT_FALSE(f.Run("F10"));
  EXPECT_TRUE(f.S().Sent("~W=Error1,NOWAIT,TXT1=  CANNOT READ DENVER!!.flt RECORD 1 /"));
  EXPECT_FALSE(f.S().State().lastSearch.has_value());
}

TEST(SearchScenario, TheResultsWindowShowsTheFlightsFound) {
  SearchScenario f;
  EXPECT_FALSE(f.Run("F10"));  // waits in the results window
  const std::string screen = f.S().Dump();
  EXPECT_NE(screen.find("NON-STOPS"), std::string::npos) << screen;
  EXPECT_NE(screen.find("DENVER           ATLANTA           8:00A 10:00A  DEL   300"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("NONE REQUESTED"), std::string::npos) << screen;
}

TEST(SearchScenario, EscapeWhileFindingFlightsReturnsToTheToFieldWithTheFormUnchanged) {
  SearchScenario f;
  f.OneStopThrough("DALLAS-INT", "HONOLULU");
  const state::FormValues before = f.Values();
  // The first key typed during the search is dropped; the second, Escape,
  // comes while the city-pair data are searched for HONOLULU.
  EXPECT_FALSE(f.Run("F10 \"x\" ESC"));
  EXPECT_FALSE(f.S().State().lastSearch.has_value());
  EXPECT_EQ(f.S().State().editing.fieldCursorRow, 3);
  EXPECT_EQ(f.S().State().editing.fieldCursorCol, 39);
  EXPECT_EQ(f.Values().toCity, before.toCity);
  EXPECT_EQ(f.Values().fromCity, before.fromCity);
  EXPECT_EQ(f.Values().preferredCities, before.preferredCities);
  EXPECT_EQ(f.S().Row(3, 39, 16), before.toCity);
  EXPECT_FALSE(f.S().State().flightsChanged);
}

TEST(SearchScenario, TheConnectingCityIsShownWhileItsFlightsAreRead) {
  SearchScenario f;
  f.OneStopThrough("DALLAS-INT", "HONOLULU");
  f.S().Type("\"x\" ESC");
  EXPECT_TRUE(
      f.S().Drive([](state::State& state, state::Rooms& rooms) { query::StartSearch(state, rooms); }));
  EXPECT_EQ(f.S().Row(25, 1, 66), "          PLEASE WAIT....FINDING FLIGHTS THROUGH: DALLAS-INT      ");
  EXPECT_EQ(f.S().Keys().Remaining(), 0u);
  EXPECT_FALSE(f.S().State().lastSearch.has_value());
}

TEST(SearchScenario, TheSameQueryAgainShowsTheLastResultsAndAModifiedFlightSearchesAgain) {
  SearchScenario f;
  EXPECT_FALSE(f.Run("F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  // The file changes behind the guide's back: not read again.
  f.S().Dir().Write("DENVER!!.flt", data::EncodeHeader(0));
  EXPECT_FALSE(f.Run("F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  EXPECT_EQ(f.S().State().lastSearch->results.nonStops.size(), 1u);
  f.S().State().flightsChanged = true;
  EXPECT_FALSE(f.Run("F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  EXPECT_TRUE(f.S().State().lastSearch->results.nonStops.empty());
  EXPECT_FALSE(f.S().State().flightsChanged);
}

// The database rebuilt into the guide's folder while it runs (as tqdata
// sample or build does it: new files put in place in one step): the next
// search loads the index again instead of mixing the old index with the
// new flight files, and does not show the old results again.
TEST(SearchScenario, ADatabaseRebuiltUnderTheGuideIsLoadedAgainBeforeTheSearch) {
  SearchScenario f;
  EXPECT_FALSE(f.Run("F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  ASSERT_EQ(f.S().State().lastSearch->results.nonStops.size(), 1u);
  const tools::DatabaseFiles rebuilt =
      tools::testing::Built(tools::testing::SourceOf("DENVER,ATLANTA,,08:00,10:00,DEL,400,M80,\n"
                                                     "DENVER,BOSTON,,09:00,12:00,UAL,500,M80,\n"));
  ASSERT_EQ(tools::WriteDatabaseDirectory(f.S().Dir().Path(), rebuilt), "");
  EXPECT_FALSE(f.Run("F10"));
  std::string screen = f.S().Dump();
  EXPECT_NE(screen.find("DENVER           ATLANTA           8:00A 10:00A  DEL   400"), std::string::npos)
      << screen;
  // BOSTON is in DENVER's city pairs only in the new index.
  f.Set(Field::kFrom, "BOSTON", data::CityIndexByName("BOSTON"));
  EXPECT_FALSE(f.Run("F10"));
  screen = f.S().Dump();
  EXPECT_NE(screen.find("DENVER           BOSTON            9:00A 12:00P  UAL   500"), std::string::npos)
      << screen;
}

TEST(SearchScenario, AMemberAirportAfterItsAllCityIsSearchedAgain) {
  SearchScenario f(
      "CHICAGO-OHARE,DENVER,,08:00,11:00,UAL,110,D10,\n"
      "CHICAGO-MIDWAY,DENVER,,08:10,11:10,CON,112,733,\n");
  f.Set(Field::kTo, "CHICAGO-ALL", 31);
  f.Set(Field::kFrom, "DENVER", 43);
  EXPECT_FALSE(f.Run("F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  EXPECT_EQ(f.S().State().lastSearch->results.nonStops.size(), 2u);
  // The search left the last member airport in the form's TO; a query to
  // that airport alone is not the -ALL query again.
  EXPECT_FALSE(f.Run("PGUP \"CHICAGO-MIDWAY\" F10 ESC"));
  ASSERT_TRUE(f.S().State().lastSearch.has_value());
  EXPECT_EQ(f.S().State().lastSearch->results.nonStops.size(), 1u);
}

}  // namespace
}  // namespace tq
