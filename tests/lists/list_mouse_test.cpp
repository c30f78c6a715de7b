// The list window's mouse and letters: a click puts the bar on an entry, a
// second click on it chooses, the wheel is Up and Down, and a letter moves
// the bar to the next entry that begins with it.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "lists/list_window.h"

namespace tq::lists::testing {
namespace {

class ListMouseTest : public ListFixture {
 protected:
  ListSettings Settings() {
    ListSettings s;
    s.title = "LIST";
    s.status = Line("   STATUS", 78);
    s.colours = colours_;
    return s;
  }
  // The entry chosen after keys; 0 when the window was still waiting.
  int Chosen(const ItemTable& items, Rect rect, const std::string& keys) {
    window_ = {};
    keys_.Add(keys);
    const auto choice = Show(items, rect, Settings());
    if (!choice) {
      return 0;
    }
    return choice->Chosen() ? choice->index1 : -1;
  }
};

struct ClickCase {
  std::string keys;
  int chosen;  // 0: still waiting
};

// Twenty entries in a window of five rows: entries on rows 3 to 7, from
// column 11 to 26.
TEST_F(ListMouseTest, AClickPutsTheBarThereAndASecondClickChooses) {
  const ClickCase cases[] = {
      {"CLICK:5:12 ENTER", 3},
      {"CLICK:5:12 CLICK:5:20", 3},  // a second click (or a double click)
      {"CLICK:5:12", 0},             // one click only moves the bar
      {"CLICK:3:12", 0},             // the bar was there already: no choice yet
      {"CLICK:3:12 CLICK:3:12", 1},
      {"CLICK:5:12 CLICK:6:12 ENTER", 4},                        // another entry: the bar moves on
      {"CLICK:5:12 DOWN CLICK:6:12 ENTER", 4},                   // a key between: the click only puts the bar
      {"CLICK:5:12 RCLICK:5:12 ENTER", 3},                       // other buttons do nothing
      {"CLICK:1:12 CLICK:5:10 CLICK:5:27 CLICK:8:12 ENTER", 1},  // the frame and beyond
      {"END CLICK:3:12 ENTER", 16},                              // entries as they are shown
      {"WHEELDOWN:1:1 WHEELDOWN:20:70 ENTER", 3},
      {"WHEELDOWN:1:1 WHEELDOWN:1:1 WHEELUP:1:1 ENTER", 2},
      {"WHEELDOWN:1:1 WHEELDOWN:1:1 WHEELDOWN:1:1 WHEELDOWN:1:1 WHEELDOWN:1:1 ENTER", 6},  // scrolls
  };
  const ItemTable items = PlainList(20, 16);
  for (const auto& c : cases) {
    EXPECT_EQ(Chosen(items, {2, 10, 8, 27}, c.keys), c.chosen) << c.keys;
  }
}

TEST_F(ListMouseTest, ALetterGoesToTheNextEntryThatBeginsWithIt) {
  ItemTable items;
  for (const char* city : {"ATLANTA", "BOSTON", "DALLAS", "DENVER", "DETROIT", "MIAMI", "NEW YORK", "PHOENIX",
                           "RENO", "SEATTLE", " TAMPA", "TUCSON", "WASHINGTON"}) {
    items.push_back({Line(city, 16), LineType::kFixed});
  }
  const ClickCase cases[] = {
      {"\"D\" ENTER", 3},
      {"\"D\" \"D\" ENTER", 4},
      {"\"d\" \"D\" \"D\" ENTER", 5},
      {"\"D\" \"D\" \"D\" \"D\" ENTER", 3},  // round again from the top
      {"\"W\" ENTER", 13},                   // far below the window
      {"\"W\" \"A\" ENTER", 1},              // and back
      {"\"T\" ENTER", 11},                   // leading blanks are passed over
      {"\"Z\" ENTER", 1},                    // none: the bar stays
      {"\"M\" DOWN ENTER", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chosen(items, {2, 10, 8, 27}, c.keys), c.chosen) << c.keys;
  }
  // The window shows the entry the bar went to, with the bar on it.
  Chosen(items, {2, 10, 8, 27}, "\"W\"");
  EXPECT_EQ(window_.bar, 13);
  EXPECT_EQ(Row(2 + window_.barRow, 11, 10), "WASHINGTON");
  EXPECT_EQ(Screen().AttrAt(2 + window_.barRow, 11), Attr(colours_.bar));
}

// In a flight list a click takes the steps the keys take: over headings,
// and onto the first line of a connection's pair.
TEST_F(ListMouseTest, AFlightListClickKeepsThePairRules) {
  const ItemTable items = FlightList(2, 3, false);  // entry k on row 2 + k
  Rect rect{2, 2, 13, 79};
  window_ = {};
  keys_.Add("CLICK:8:10 CLICK:8:10");  // LEG TWO 1: the pair LEG ONE 1 / LEG TWO 1
  const auto choice = Show(items, rect, Settings());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 5);
  EXPECT_EQ(choice->line1, items[4].text);
  EXPECT_EQ(choice->line2, items[5].text);
  // A heading is never chosen: the click leaves the bar next to it.
  window_ = {};
  keys_.Add("CLICK:6:10 CLICK:6:10 ENTER");
  const auto heading = Show(items, rect, Settings());
  ASSERT_TRUE(heading);
  EXPECT_NE(heading->line1, items[3].text);
}

}  // namespace
}  // namespace tq::lists::testing
