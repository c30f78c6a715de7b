// The results window: the builder's rectangle, column heading and status
// line, the side marker reset, the chosen flight placed
// in the selected-flights area, and the last query kept.
#include "lists/results_window.h"

#include <gtest/gtest.h>

#include "list_fixture.h"
#include "state/state.h"
#include "support/recording_rooms.h"

namespace tq::lists::testing {
namespace {

// The tests run the results window on a State built over the fixture's machine and check the
// screen, the side marker and what the chosen entry leaves behind. Show wraps ShowResultsWindow
// and turns a script that runs out into an empty result. The lists come from BuildResultsList
// itself or from Listed, which puts chosen entries into such a list. The window covers rows from
// 12 down, and the selected flights go to rows 14 and below, so the window must be taken away
// before a flight is placed.
const std::string kStatus = "                       Here are Flights You Have Selected                     ";

class ResultsWindowTest : public ListFixture {
 protected:
  ResultsWindowTest() {
    // The main screen below the form is empty, as after start-up.
    for (int r = 12; r <= 24; ++r) {
      machine_.screen.Locate(r, 1);
      machine_.screen.SetColour(7, 0);
      machine_.screen.Print(std::string(80, ' '));
    }
  }
  // The list as the results list builder would give it for these entries.
  static search::ResultsList Listed(const ItemTable& items) {
    search::SearchResults none;
    search::ResultsList list = search::BuildResultsList(none, search::ListOptions{});
    const int m = static_cast<int>(items.size());
    list.items = items;
    list.bottom = m <= 11 ? m + 13 : 24;
    return list;
  }
  std::optional<ListChoice> Show(const search::ResultsList& list, FurtherLines further,
                                 search::SideMarker& marker) {
    try {
      return ShowResultsWindow(On(), list, further, marker);
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }
  // The window takes the list windows' values only, not the program state.
  ListScreen On() { return {machine_, state::DisplayMode::kColour, values_, rooms_}; }
  tq::testing::RecordingRooms rooms_;
  state::ListValues values_;
};

// No results at all, as the builder lists them: five entries.
TEST_F(ResultsWindowTest, EmptyResultsShowFiveEntriesAndEnterPlacesNothing) {
  search::SearchResults results;
  results.nonStopNone = true;
  search::ListOptions options;
  options.nonStopOnly = false;
  const search::ResultsList list = search::BuildResultsList(results, options);
  ASSERT_EQ(list.items.size(), 5u);
  const ItemTable& items = list.items;
  const auto before = Screen().video;
  keys_.Add("SNAP ENTER");
  auto marker = search::SideMarker::kTo;
  const auto choice = Show(list, FurtherLines::kAlternative, marker);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->line1, items[1].text);
  EXPECT_EQ(Screen().video, before) << Dump(Screen());
  EXPECT_EQ(marker, search::SideMarker::kNone);
  EXPECT_EQ(values_.boxTitle, 0);
  const auto& s = keys_.shots.at(0);
  EXPECT_EQ(s.RowText(12, 2, 77), list.title);
  EXPECT_EQ(s.RowText(12, 2, 4), "\xDA\xC4To");
  EXPECT_EQ(s.CharAt(12, 79), 191);
  EXPECT_EQ(s.CharAt(18, 2), 192);
  EXPECT_EQ(s.CharAt(18, 79), 217);
  EXPECT_EQ(s.RowText(19, 1), std::string(80, ' '));
  EXPECT_EQ(s.RowText(14, 3, 76), items[1].text);
  EXPECT_EQ(s.AttrAt(14, 3), Attr(ListColoursOf(state::DisplayMode::kColour).bar));
  EXPECT_EQ(s.RowText(25, 2, 78), kStatus);
  EXPECT_EQ(values_.statusText, kStatus);
}

TEST_F(ResultsWindowTest, TwelveOrMoreEntriesReachRow24AndShowEleven) {
  const ItemTable items = FlightList(2, 3, true);
  keys_.Add("SNAP ESC");
  auto marker = search::SideMarker::kNone;
  ASSERT_TRUE(Show(Listed(items), FurtherLines::kNone, marker));
  const auto& s = keys_.shots.at(0);
  EXPECT_EQ(s.CharAt(24, 2), 192);
  EXPECT_EQ(s.CharAt(24, 79), 217);
  // Eleven entries fill rows 13 to 23, from items[0] to items[10].
  for (int q = 1; q <= 11; ++q) {
    EXPECT_EQ(s.RowText(12 + q, 3, 76), items[static_cast<std::size_t>(q - 1)].text);
  }
}

struct PlaceCase {
  const char* name;
  const char* keys;
  FurtherLines further;
  std::vector<std::string> rows;  // rows 14 onwards from column 3
};

TEST_F(ResultsWindowTest, TheChosenConnectionGoesToTheItineraryRows) {
  const ItemTable items = FlightList(2, 3, true);
  const std::string blank(76, ' ');
  // The "#" stands at column 3 + 35 = 38.
  const std::string mark = std::string(35, ' ') + "#" + std::string(40, ' ');
  // The bar starts on NONSTOP 1; two DOWNs bring it to the first connection and a third to that
  // connection's alternative. A blank row at the end of a case checks that nothing more was
  // placed.
  const PlaceCase cases[] = {
      {"a non-stop", "ENTER", FurtherLines::kAlternative, {Line(" NONSTOP 1"), blank}},
      {"a connection with its alternative",
       "DOWN DOWN ENTER",
       FurtherLines::kAlternative,
       {Line(" LEG ONE 1"), Line(" LEG TWO 1"), mark, Line(" ALT ONE 1"), Line(" ALT TWO 1"), blank}},
      {"its alternative: the same lines",
       "DOWN DOWN DOWN ENTER",
       FurtherLines::kAlternative,
       {Line(" LEG ONE 1"), Line(" LEG TWO 1"), mark, Line(" ALT ONE 1"), Line(" ALT TWO 1")}},
      {"switch ON: the legs alone",
       "DOWN DOWN ENTER",
       FurtherLines::kNone,
       {Line(" LEG ONE 1"), Line(" LEG TWO 1"), blank}},
      {"Esc: nothing", "DOWN DOWN ESC", FurtherLines::kAlternative, {blank}},
  };
  const std::string row25 = Screen().RowText(25);
  for (const auto& c : cases) {
    // Placed flights stay on the screen, so without this the next case would put its flight below
    // them.
    for (int r = 14; r <= 23; ++r) {
      machine_.screen.Locate(r, 1);
      machine_.screen.Print(std::string(80, ' '));
    }
    keys_.Add(c.keys);
    auto marker = search::SideMarker::kNone;
    ASSERT_TRUE(Show(Listed(items), c.further, marker)) << c.name;
    // These rows lie inside the window's rectangle, so a flight placed before the window was
    // restored would be wiped out.
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(Screen().RowText(14 + static_cast<int>(k), 3, 76), c.rows[k].substr(0, 76))
          << c.name << " " << k;
    }
    EXPECT_EQ(Screen().RowText(12, 1), std::string(80, ' ')) << c.name << ": the window is gone";
    EXPECT_EQ(Screen().RowText(25), row25) << c.name;
  }
  // Leaving with ESC resets the marker as well.
  auto marker = search::SideMarker::kFrom;
  keys_.Add("ESC");
  ASSERT_TRUE(Show(Listed(items), FurtherLines::kAlternative, marker));
  EXPECT_EQ(marker, search::SideMarker::kNone);
}

TEST_F(ResultsWindowTest, TheQueryCopyBecomesTheLastQuery) {
  struct Query {
    std::string to;
  };
  std::optional<Query> last;
  keys_.Add("ESC");
  auto marker = search::SideMarker::kNone;
  ShowFlightResults(On(), Listed(FlightList(1, 0, false)), FurtherLines::kNone, marker, Query{"DENVER"},
                    last);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->to, "DENVER");
}

}  // namespace
}  // namespace tq::lists::testing
