// The list windows compared whole with their goldens, open over the query
// form: the results window of a one-stop list with the bar on an alternative,
// the city list, the calendar, the airport codes of the F6 menu and the
// equipment list. A stray cell anywhere on the screen, text or colour, fails.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/loading.h"
#include "app/startup.h"
#include "data/tables.h"
#include "form/form_fields.h"
#include "query/query_form.h"
#include "scenario.h"
#include "support/golden.h"
#include "tools/database.h"
#include "tools/tools_helpers.h"

namespace tq {
namespace {

using form::Field;
using testing::ExpectScreenMatchesGolden;
using testing::Scenario;

// Two one-stops from ATLANTA to DENVER through DALLAS-INT, each with a next
// connection and no short or late one, and no non-stop.
const char* const kFlights =
    "DALLAS-INT,ATLANTA,,07:30,08:30,DEL,101,M80,B\n"
    "DALLAS-INT,ATLANTA,,08:00,09:00,DEL,100,M80,B\n"
    "DENVER,DALLAS-INT,,09:40,10:50,DEL,100,M80,L\n"
    "DENVER,DALLAS-INT,,12:00,13:10,DEL,102,M80,\n";

// The guide on the small database, waiting in the TO field of a filled-in
// one-stop query with plane changes and alternatives.
class ListGoldens {
 public:
  ListGoldens() {
    const tools::DatabaseFiles files = tools::testing::Built(tools::testing::SourceOf(kFlights));
    for (const auto& [name, bytes] : files) {
      s_.Dir().Write(name, bytes);
    }
    s_.Drive([](state::State& state) {
      app::StartUp(state);
      app::LoadDatabase(state);
    });
    Set(Field::kTo, "DENVER", data::CityIndexByName("DENVER"));
    Set(Field::kFrom, "ATLANTA", data::CityIndexByName("ATLANTA"));
    Set(Field::kDate, "12-23-26");
    Set(Field::kDay, "WEDNESDAY");
    Set(Field::kTime, "8A");
    auto& v = s_.State().form;
    v.oneStop = true;
    v.planeChangeOk = true;
    v.alternativesOk = true;
  }
  // Types keys into the form; the window they open waits for the next key.
  void Open(std::string_view keys) {
    s_.Type(keys);
    EXPECT_FALSE(s_.Drive([](state::State& state, state::Rooms& rooms) {
      query::RunQueryScreens(state, rooms);
    })) << s_.Dump();
  }
  const platform::TextScreen& Screen() const { return s_.Screen(); }

 private:
  void Set(Field field, const std::string& text, int index = 0) {
    form::FieldText(s_.State().form, field) = form::Padded(text, form::Layout(field).description.width);
    if (int* i = form::FieldIndex(s_.State().form, field)) {
      *i = index;
    }
  }
  Scenario s_;
};

TEST(ListWindowGoldens, ResultsWithTheBarOnAnAlternative) {
  ListGoldens g;
  g.Open("F10 DOWN DOWN DOWN");  // the search drops the first key typed while it runs
  ExpectScreenMatchesGolden(g.Screen(), "results_one_stop");
}

TEST(ListWindowGoldens, CityList) {
  ListGoldens g;
  g.Open("F2");
  ExpectScreenMatchesGolden(g.Screen(), "city_list");
}

TEST(ListWindowGoldens, Calendar) {
  ListGoldens g;
  g.Open("F4");
  ExpectScreenMatchesGolden(g.Screen(), "calendar");
}

TEST(ListWindowGoldens, AirportCodes) {
  ListGoldens g;
  g.Open("F6 DOWN ENTER");
  ExpectScreenMatchesGolden(g.Screen(), "airport_codes");
}

TEST(ListWindowGoldens, EquipmentList) {
  ListGoldens g;
  g.Open("F7");
  ExpectScreenMatchesGolden(g.Screen(), "equipment_list");
}

}  // namespace
}  // namespace tq
