// The function keys from the fields of the query form, in the whole guide:
// the city list for reference from the date field, the TO-to-FROM chain in
// the window that stays open, an airline picked into a preferred-airline
// field, the F5 menu's commands and the F6 menu's tables through the screen
// manager, and the screen put back after each.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "data/tables.h"
#include "form/form_fields.h"
#include "query/query_form.h"
#include "reference/window_rects.h"
#include "scenario/scenario.h"

namespace tq::reference {
namespace {

using form::Field;

std::string Status(int leading, const std::string& words) {
  std::string text = std::string(static_cast<std::size_t>(leading), ' ') + words;
  text.resize(78, ' ');
  return text;
}

// The form as start-up leaves it, then keys typed into it.
class FormJourney {
 public:
  FormJourney() {
    s_.Dir().Write("fltdate.dat", "+-j");
    s_.Drive([](state::State& state) { app::StartUp(state); });
    // The window places that loading the database sets.
    s_.State().cityRect = kCityRect;
    s_.State().airlineRect = kAirlineRect;
    s_.State().calendarRect = kCalendarRect;
  }
  void OneStopPlaneChangeOk() {
    auto& v = s_.State().form;
    v.oneStop = true;
    v.planeChangeOk = true;
  }
  // Runs the form until the keys run out (the form then waits).
  void Run(std::string_view keys) {
    s_.Type(keys);
    s_.Drive([](state::State& state, state::Rooms& rooms) { query::RunQueryScreens(state, rooms); });
  }
  std::string Text(Field field) const {
    const auto& layout = form::Layout(field);
    return s_.Row(layout.description.row, layout.description.column, layout.description.width);
  }
  std::uint8_t Attr(Field field) const {
    const auto& layout = form::Layout(field);
    return s_.Screen().AttrAt(layout.description.row, layout.description.column);
  }
  tq::testing::Scenario& S() { return s_; }

 private:
  tq::testing::Scenario s_;
};

// Rows 2 to 23 of two screens are the same in columns from to to.
void ExpectSameArea(const platform::TextScreen& a, const platform::TextScreen& b, int from, int to) {
  for (int r = 2; r <= 23; ++r) {
    for (int c = from; c <= to; ++c) {
      ASSERT_EQ(a.CharAt(r, c), b.CharAt(r, c)) << r << "," << c;
      ASSERT_EQ(a.AttrAt(r, c), b.AttrAt(r, c)) << r << "," << c;
    }
  }
}

TEST(FunctionKeyJourney, CitiesFromTheDateFieldAreForReferenceOnly) {
  FormJourney baseline;
  baseline.Run("TAB TAB");
  FormJourney j;
  j.Run("TAB TAB F2 DOWN DOWN ENTER");
  EXPECT_EQ(j.S().State().lists.statusText, Status(23, "Cities For Reference Only"));
  EXPECT_EQ(j.Text(Field::kDate), baseline.Text(Field::kDate));
  EXPECT_EQ(j.S().State().form.toCity, baseline.S().State().form.toCity);
  ExpectSameArea(j.S().Screen(), baseline.S().Screen(), 1, 80);
}

TEST(FunctionKeyJourney, TheToChoiceOpensTheFromListInTheSameWindow) {
  FormJourney baseline;
  baseline.Run("");
  FormJourney j;
  j.Run("F2 DOWN ENTER");
  const auto& s = j.S().Screen();
  EXPECT_EQ(j.Text(Field::kTo), std::string(data::CityName(2)));
  EXPECT_EQ(j.Attr(Field::kTo), platform::MakeAttr(15, 0));
  // The FROM field opened the list again by itself: the window stayed, the
  // bar where the TO choice left it, the FROM status line below.
  EXPECT_EQ(j.S().State().lists.statusText, Status(21, "Select FROM City From List"));
  EXPECT_EQ(j.S().Row(25, 2, 78), Status(21, "Select FROM City From List"));
  EXPECT_TRUE(j.S().State().lists.listWindow.open);
  EXPECT_EQ(j.S().Row(4, 63, 16), std::string(data::CityName(2)));
  EXPECT_EQ(s.AttrAt(4, 63), platform::MakeAttr(14, 0));
  EXPECT_EQ(j.S().Row(2, 62, 18).find("CITIES"), 6u);

  FormJourney both;
  both.Run("F2 DOWN ENTER DOWN ENTER");
  EXPECT_EQ(both.Text(Field::kFrom), std::string(data::CityName(3)));
  EXPECT_FALSE(both.S().State().lists.listWindow.open);
  EXPECT_FALSE(both.S().State().editing.f2Chain);
  ExpectSameArea(both.S().Screen(), baseline.S().Screen(), 60, 80);
}

// The cities in table order whose name begins with letter.
std::vector<int> CitiesWith(char letter) {
  std::vector<int> found;
  for (int i = 1; i <= data::kCityCount; ++i) {
    if (data::CityName(i).front() == letter) {
      found.push_back(i);
    }
  }
  return found;
}

TEST(FunctionKeyJourney, ALetterInTheCityListGoesToTheNextCityWithIt) {
  const std::vector<int> d = CitiesWith('D');
  ASSERT_GE(d.size(), 2u);
  FormJourney first;
  first.Run("F2 \"D\" ENTER");
  EXPECT_EQ(first.Text(Field::kTo), std::string(data::CityName(d[0])));
  FormJourney second;
  second.Run("F2 \"D\" \"d\" ENTER");
  EXPECT_EQ(second.Text(Field::kTo), std::string(data::CityName(d[1])));
}

TEST(FunctionKeyJourney, ACityIsClickedTwiceOrWheeledTo) {
  FormJourney clicked;
  clicked.Run("F2 CLICK:5:65 CLICK:5:70");  // entry k on row 2 + k
  EXPECT_EQ(clicked.Text(Field::kTo), std::string(data::CityName(3)));
  FormJourney wheeled;
  wheeled.Run("F2 WHEELDOWN:10:10 WHEELDOWN:10:10 WHEELDOWN:10:10 WHEELUP:10:10 ENTER");
  EXPECT_EQ(wheeled.Text(Field::kTo), std::string(data::CityName(3)));
}

TEST(FunctionKeyJourney, F3PutsTheAirlineCodeIntoAPreferredAirlineField) {
  FormJourney j;
  j.OneStopPlaneChangeOk();
  j.Run("END TAB TAB TAB TAB TAB F3 DOWN DOWN ENTER");
  EXPECT_EQ(j.Text(Field::kPreferredAirline1), std::string(data::AirlineCode(3)));
  EXPECT_EQ(j.S().State().form.preferredAirlines[0].substr(0, 3), std::string(data::AirlineCode(3)));
  EXPECT_EQ(j.Attr(Field::kPreferredAirline1), platform::MakeAttr(15, 0));
}

TEST(FunctionKeyJourney, TheF5MenuClearsTheFlightsAndGivesTheLabelBarBack) {
  FormJourney j;
  auto& screen = j.S().Machine().screen;
  for (int r = 14; r <= 23; ++r) {
    screen.Locate(r, 3);
    screen.Print(" DENVER          CHICAGO-OHARE     7:00A 10:32A UAL  223 D10  B   ");
  }
  // Item 7 of the menu: WINDOW CLEAR FLIGHTS.
  j.Run("F5 DOWN DOWN DOWN DOWN DOWN DOWN ENTER");
  EXPECT_TRUE(j.S().Sent("~W=CF5VSM,MOVE,NORECALL,NOESC/"));
  for (int r = 14; r <= 23; ++r) {
    EXPECT_EQ(j.S().Row(r, 3, 76), std::string(76, ' ')) << r;
  }
  EXPECT_EQ(j.S().Row(25, 3, 7), "F1-HLP ");
  EXPECT_EQ(j.S().State().editing.f5Mode, 0);
}

TEST(FunctionKeyJourney, EraseWithNothingListedAndReturnLeaveTheScreenAsItWas) {
  FormJourney baseline;
  baseline.Run("");
  FormJourney j;
  j.Run("F5 END UP ENTER F5 END ENTER");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(j.S().Row(r), baseline.S().Row(r)) << r;
  }
}

TEST(FunctionKeyJourney, TheF6MenuShowsAirportCodesAndPutsTheFormBack) {
  FormJourney open;
  open.Run("F6 DOWN ENTER");
  EXPECT_TRUE(open.S().Sent("~W=CF6MISC,MOVE,NORECALL,NOESC/"));
  EXPECT_EQ(open.S().Row(3, 36, 43).substr(0, 13), "ACA  ACAPULCO");
  EXPECT_EQ(open.S().Row(25, 2, 78), Status(26, "For Reference Only"));
  FormJourney baseline;
  baseline.Run("");
  FormJourney j;
  j.Run("F6 DOWN ENTER ESC");
  ExpectSameArea(j.S().Screen(), baseline.S().Screen(), 1, 80);
  EXPECT_EQ(j.S().Row(25), baseline.S().Row(25));
  EXPECT_EQ(j.S().Row(19, 2, 30), baseline.S().Row(19, 2, 30));
}

// The commands of the F5 menu that have screens of their own are reached:
// CITY PAIRS refuses a blank TO city with its message, SEARCH shows its
// label on the panel.
TEST(FunctionKeyJourney, TheF5MenuHandsOverToTheCommandsScreens) {
  FormJourney pairs;
  pairs.Run("F5 ENTER");  // item 1: CITY PAIRS
  EXPECT_TRUE(pairs.S().Sent("~W=Error1,NOWAIT,TXT1=   TOCITY NOT FOUND - REENTER /"));
  FormJourney search;
  search.Run("F5 DOWN DOWN DOWN DOWN ENTER");  // item 5: SEARCH
  EXPECT_EQ(search.S().Row(8, 59, 8), "SEARCH  ");
}

// The F6 menu's answer is echoed on row 19, among the selected flights:
// the menu puts row 19 back as it was instead of blanking its columns 2 to
// 31, so a flight listed there is not lost to it.
TEST(FunctionKeyJourney, TheF6MenuLeavesAFlightOnRow19AsItWas) {
  FormJourney j;
  j.Run("");
  auto& screen = j.S().Machine().screen;
  screen.Locate(19, 3);
  screen.SetColour(14, 0);
  screen.Print(" DENVER          CHICAGO-OHARE     7:00A 10:32A UAL  223 D10  B   ");
  const std::string row19 = j.S().Row(19);
  const std::uint8_t attr = screen.AttrAt(19, 4);
  j.Run("F6 END ENTER");  // RETURN
  EXPECT_TRUE(j.S().Sent("~W=CF6MISC,MOVE,NORECALL,NOESC/"));
  EXPECT_EQ(j.S().Row(19), row19);
  EXPECT_EQ(screen.AttrAt(19, 4), attr);
}

TEST(FunctionKeyJourney, TheCalendarAndTheEquipmentListLeaveTheFormAsItWas) {
  FormJourney baseline;
  baseline.Run("");
  FormJourney j;
  j.Run("F4 UP UP UP UP UP UP UP UP UP UP UP UP ESC F7 DOWN ENTER");
  EXPECT_EQ(j.S().State().lists.statusText, Status(22, "Select Equipment From List"));
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(j.S().Row(r), baseline.S().Row(r)) << r;
  }
  EXPECT_EQ(j.Text(Field::kTo), baseline.Text(Field::kTo));
}

}  // namespace
}  // namespace tq::reference
