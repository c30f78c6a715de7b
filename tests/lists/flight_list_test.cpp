// The list window in flight mode: the bar starts on entry 2, steps over
// headings, separators and "#" lines, takes a two-line connection as a pair
// (in the alternative colours on an alternative), and a choice hands over
// the connection and its alternative or the next legs.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

#include "list_fixture.h"
#include "lists/list_window.h"

namespace tq::lists::testing {
namespace {

// Drives the list window with scripted keys and checks both what it draws and what it returns.
// Each test builds an item table, queues keys, and calls Show. SNAP in a script stores a copy of
// the screen in keys_.shots, and BarEntry turns such a copy back into the number of the
// highlighted entry, or a reason why the picture is wrong. Stops gives the entries the bar may
// rest on, from which the stepping test works out its expected path. Entry numbers count from 1
// throughout, while the item table is indexed from 0.
const std::string kStatus = Line("   FLIGHTS", 78);

class FlightListTest : public ListFixture {
 protected:
  ListSettings Settings() {
    ListSettings s;
    s.title = "HEADING";
    s.status = kStatus;
    s.colours = colours_;
    return s;
  }
  // A results window of R rows (bottom = top + R + 1).
  static Rect Window(int rows) { return {12, 2, 12 + rows + 1, 79}; }
};

// What a snapshot shows of a flight window: the first visible entry and the
// entry under the bar (the first line of a highlighted pair). Fails the test
// when the rows are not consecutive entries, a row is drawn in two colours,
// or the highlight is not exactly one choosable entry.
std::optional<int> BarEntry(const platform::TextScreen& s, const ItemTable& items, const Rect& rect,
                            const ListColours& colours, std::string& why) {
  // The frame takes the top and bottom rows and the outer columns. Window(8) has top 12 and bottom
  // 21, which leaves 8 rows, 13 to 20, and text from column 3 on, 76 columns wide.
  const int rows = rect.bottom - rect.top - 1, count = static_cast<int>(items.size());
  const int col = rect.left + 1;
  int first = 0;
  // Tries each entry that could be at the top and takes the first where all rows match. With 12
  // entries and 5 rows the last candidate is 8, as 8 to 12 fill the window. A list shorter than
  // the window has no candidate and ends in the error below.
  for (int f = 1; f + rows - 1 <= count && first == 0; ++f) {
    bool all = true;
    for (int q = 1; q <= rows && all; ++q) {
      all = s.RowText(rect.top + q, col, 76) == items[static_cast<std::size_t>(f + q - 2)].text;
    }
    if (all) {
      first = f;
    }
  }
  if (first == 0) {
    why = "rows are not consecutive entries";
    return std::nullopt;
  }
  std::vector<int> lit;
  for (int q = 1; q <= rows; ++q) {
    // The first column stands for the whole row only because the loop below proves the other
    // columns equal; the later colour checks read that one column and rely on this.
    const std::uint8_t a = s.AttrAt(rect.top + q, col);
    for (int c = col; c < col + 76; ++c) {
      if (s.AttrAt(rect.top + q, c) != a) {
        why = "row " + std::to_string(q) + " in two colours";
        return std::nullopt;
      }
    }
    // Any colour other than the window's counts as highlighted, so a wrong highlight colour is
    // caught by the checks below and not overlooked.
    if (a != Attr(colours.window)) {
      lit.push_back(q);
    }
  }
  // Takes an entry number, while attr takes a row within the window. With entry 4 at the top, a
  // highlight on row 2 belongs to entry 4 + 2 - 1 = 5.
  const auto type = [&](int k) { return items[static_cast<std::size_t>(k - 1)].type; };
  const auto attr = [&](int q) { return s.AttrAt(rect.top + q, col); };
  if (lit.size() == 1 && type(first + lit[0] - 1) == LineType::kNonStop &&
      attr(lit[0]) == Attr(colours.bar)) {
    return first + lit[0] - 1;
  }
  if (lit.size() == 2 && lit[1] == lit[0] + 1) {
    const int k = first + lit[0] - 1;
    // A pair is an alternative when the entry just above it is the "#" line; entry k - 1 has index
    // k - 2. Its two lines must then differ in colour as firstAlt and secondAlt, while an ordinary
    // pair has the bar colour on both.
    const bool alternative = items[static_cast<std::size_t>(k - 2)].text.find(" # ") != std::string::npos;
    const bool colouredRight =
        alternative ? attr(lit[0]) == Attr(colours.firstAlt) && attr(lit[1]) == Attr(colours.secondAlt)
                    : attr(lit[0]) == Attr(colours.bar) && attr(lit[1]) == Attr(colours.bar);
    if (type(k) == LineType::kFirstOfPair && type(k + 1) == LineType::kSecondOfPair && colouredRight) {
      return k;
    }
  }
  std::ostringstream text;
  text << "highlight on rows";
  for (int q : lit) {
    text << " " << q << " (entry " << first + q - 1 << ", attr " << int(attr(q)) << ")";
  }
  why = text.str();
  return std::nullopt;
}

// The choosable entries in list order: non-stop lines and first lines of pairs.
std::vector<int> Stops(const ItemTable& items) {
  // The second line of a pair is left out because the bar takes both lines in one step. The stored
  // numbers count from 1, to compare directly with BarEntry's result.
  std::vector<int> stops;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].type == LineType::kNonStop || items[k].type == LineType::kFirstOfPair) {
      stops.push_back(static_cast<int>(k + 1));
    }
  }
  return stops;
}

// The shape fixes the entry numbers that the cases below rely on. For {2, 2, true} the non-stops
// are 2 and 3, the first connection is 5 and 6, its alternative 8 and 9, and the second
// alternative 14 and 15.
struct ListShape {
  int nonStops, connections;
  bool alternatives;
};

// Down through the whole list and Up back, in windows from the smallest (5
// rows) to the results window's 11: every step lands on the next choosable
// entry and shows it, and only it, highlighted.
TEST_F(FlightListTest, DownAndUpStepThroughEveryChoosableEntryAsAPair) {
  const ListShape shapes[] = {{2, 4, true}, {3, 5, false}, {1, 0, false}, {0, 3, true}, {6, 2, true}};
  for (const auto& shape : shapes) {
    ItemTable items = FlightList(shape.nonStops, shape.connections, shape.alternatives);
    if (shape.nonStops == 0) {
      // An empty non-stop section shows its placeholder line.
      items.insert(items.begin() + 1,
                   {Line(std::string(27, ' ') + "NONE FOR TIME PERIOD"), LineType::kNonStop});
    }
    const std::vector<int> stops = Stops(items);
    const int count = static_cast<int>(items.size());
    // The height stops at the number of entries, since BarEntry can only recognise a window whose
    // rows are all filled.
    for (int rows = 5; rows <= std::min(11, count); ++rows) {
      // The fixture lives for the whole test, so each run starts with fresh window state and no
      // old pictures; leftover shots would break the count compared below.
      window_ = {};
      keys_.shots.clear();
      // One key for each stop, plus one, is more than the way to the far end needs, so the surplus
      // presses also check that the bar stays put there.
      const int steps = static_cast<int>(stops.size()) + 1;
      keys_.Add("SNAP");
      for (int k = 0; k < steps; ++k) {
        keys_.Add("DOWN SNAP");
      }
      for (int k = 0; k < steps; ++k) {
        keys_.Add("UP SNAP");
      }
      keys_.Add("ESC");
      Rect rect = Window(rows);
      ASSERT_TRUE(Show(items, rect, Settings()));
      // The path down, held at the last stop, then the path up, held at the first. With stops 2
      // and 4 there are 3 steps each way, which gives 2, 4, 4, 4 going down and 2, 2, 2 coming
      // back: 7 pictures, one before any key and one after each.
      std::vector<int> expected;
      for (int k = 0; k <= steps; ++k) {
        expected.push_back(stops[std::min<std::size_t>(k, stops.size() - 1)]);
      }
      for (int k = 1; k <= steps; ++k) {
        // The size is made an int before subtracting, so that going past the first stop gives a
        // negative number for max to raise to 0; unsigned arithmetic would wrap round to a huge
        // index.
        expected.push_back(
            stops[static_cast<std::size_t>(std::max(static_cast<int>(stops.size()) - 1 - k, 0))]);
      }
      ASSERT_EQ(keys_.shots.size(), expected.size());
      for (std::size_t n = 0; n < expected.size(); ++n) {
        std::string why;
        const auto bar = BarEntry(keys_.shots[n], items, rect, colours_, why);
        ASSERT_TRUE(bar) << "list " << shape.nonStops << "/" << shape.connections << "/" << shape.alternatives
                         << " rows " << rows << " step " << n << ": " << why << "\n"
                         << Dump(keys_.shots[n]);
        EXPECT_EQ(*bar, expected[n]) << "list " << shape.nonStops << "/" << shape.connections << " rows "
                                     << rows << " step " << n;
      }
    }
  }
}

// PgUp and PgDn keep the pair and marker rules of Up and Down (End and Home
// mixed in): the bar never rests on a marker or separator line and always
// covers one whole entry, both lines of a connection or an alternative pair.
TEST_F(FlightListTest, PgUpAndPgDnKeepThePairAndMarkerRulesOfUpAndDown) {
  const ItemTable items = FlightList(3, 6, true);
  const char* scripts[] = {
      "PGDN PGDN PGDN PGDN PGUP PGUP PGUP PGUP",
      "END UP UP HOME DOWN DOWN DOWN DOWN PGDN",
      "DOWN DOWN DOWN DOWN DOWN PGDN DOWN PGUP UP UP",
      "END PGUP PGUP DOWN DOWN DOWN PGDN END",
  };
  for (int rows : {5, 8, 11}) {
    for (const char* script : scripts) {
      window_ = {};
      keys_.shots.clear();
      std::string keys = script;
      std::string spaced;
      std::istringstream words(keys);
      for (std::string w; words >> w;) {
        spaced += w + " SNAP ";
      }
      keys_.Add(spaced).Add("ESC");
      Rect rect = Window(rows);
      ASSERT_TRUE(Show(items, rect, Settings()));
      for (std::size_t n = 0; n < keys_.shots.size(); ++n) {
        std::string why;
        EXPECT_TRUE(BarEntry(keys_.shots[n], items, rect, colours_, why))
            << script << " rows " << rows << " after key " << n + 1 << ": " << why << "\n"
            << Dump(keys_.shots[n]);
      }
    }
  }
}

// Entry 1 is a heading, so 2 is the highest place for the bar; moves that would pass it, by single
// steps, by page or by Home, end there.
TEST_F(FlightListTest, BarStartsOnEntryTwoAndUpAndHomeGoNoHigher) {
  const ItemTable items = FlightList(3, 2, false);
  const std::pair<const char*, int> cases[] = {
      {"", 2}, {"UP", 2}, {"UP UP PGUP", 2}, {"DOWN DOWN DOWN HOME", 2}, {"END HOME", 2}, {"DOWN UP UP", 2},
  };
  for (const auto& [keys, index] : cases) {
    window_ = {};
    keys_.Add(keys).Add("ENTER");
    Rect rect = Window(8);
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index1, index) << keys;
    EXPECT_EQ(choice->line1, items[1].text) << keys;
  }
}

// The indices tell where the bar stood and the lines which connection was meant. Choosing the
// alternative at 8 and 9 therefore still gives the LEG lines in line1 and line2, with the ALT
// lines in the chosen pair. A non-stop has no second line, so its index2 is 0.
struct ChoiceCase {
  const char* name;
  ListShape shape;
  const char* keys;
  int index1, index2;
  std::string line1, line2, chosen1, chosen2;
};

// Without alternatives the chosen pair holds the following connection: from entries 4 and 5 of {1,
// 3, false} it is LEG ONE 2 and LEG TWO 2. The last connection has none after it and leaves both
// empty.
TEST_F(FlightListTest, ChoosingHandsOverTheConnectionAndWhatFollowsIt) {
  const ChoiceCase cases[] = {
      {"non-stop", {2, 2, true}, "DOWN ENTER", 3, 0, Line(" NONSTOP 2"), "", "", ""},
      {"connection with its alternative",
       {2, 2, true},
       "DOWN DOWN ENTER",
       5,
       6,
       Line(" LEG ONE 1"),
       Line(" LEG TWO 1"),
       Line(" ALT ONE 1"),
       Line(" ALT TWO 1")},
      {"the alternative itself",
       {2, 2, true},
       "DOWN DOWN DOWN ENTER",
       8,
       9,
       Line(" LEG ONE 1"),
       Line(" LEG TWO 1"),
       Line(" ALT ONE 1"),
       Line(" ALT TWO 1")},
      {"second alternative",
       {2, 2, true},
       "DOWN DOWN DOWN DOWN DOWN ENTER",
       14,
       15,
       Line(" LEG ONE 2"),
       Line(" LEG TWO 2"),
       Line(" ALT ONE 2"),
       Line(" ALT TWO 2")},
      {"without alternatives: the next legs",
       {1, 3, false},
       "DOWN ENTER",
       4,
       5,
       Line(" LEG ONE 1"),
       Line(" LEG TWO 1"),
       Line(" LEG ONE 2"),
       Line(" LEG TWO 2")},
      {"the last connection",
       {1, 3, false},
       "END ENTER",
       10,
       11,
       Line(" LEG ONE 3"),
       Line(" LEG TWO 3"),
       "",
       ""},
      {"none requested", {1, 0, false}, "DOWN ENTER", 4, 5, NoneRequested(), Separator(), "", ""},
  };
  for (const auto& c : cases) {
    window_ = {};
    const ItemTable items = FlightList(c.shape.nonStops, c.shape.connections, c.shape.alternatives);
    keys_.Add(c.keys);
    Rect rect = Window(std::min<int>(11, static_cast<int>(items.size())));
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice) << c.name;
    EXPECT_EQ(choice->index1, c.index1) << c.name;
    EXPECT_EQ(choice->index2, c.index2) << c.name;
    EXPECT_EQ(choice->line1, c.line1) << c.name;
    EXPECT_EQ(choice->line2, c.line2) << c.name;
    EXPECT_EQ(choice->chosenFlightLines[0], c.chosen1) << c.name;
    EXPECT_EQ(choice->chosenFlightLines[1], c.chosen2) << c.name;
    // The choice fills at most the first two of these slots; the other four must stay empty.
    for (std::size_t k = 2; k < 6; ++k) {
      EXPECT_EQ(choice->chosenFlightLines[k], "") << c.name;
    }
  }
}

// The placeholder is entry 4 and the separator below it entry 5. With the frame at row 12 they
// stand on rows 16 and 17, and row 14, entry 2, must be back in the window colour once the bar has
// left it.
TEST_F(FlightListTest, NoneRequestedSectionIsHighlightedAsAPair) {
  const ItemTable items = FlightList(1, 0, false);
  keys_.Add("DOWN SNAP ESC");
  Rect rect = Window(5);
  ASSERT_TRUE(Show(items, rect, Settings()));
  const auto& s = keys_.shots.at(0);
  EXPECT_EQ(s.RowText(16, 3, 76), NoneRequested());
  EXPECT_EQ(s.AttrAt(16, 3), Attr(colours_.bar));
  EXPECT_EQ(s.AttrAt(17, 3), Attr(colours_.bar));
  EXPECT_EQ(s.AttrAt(14, 3), Attr(colours_.window));
}

// The first DOWN puts the bar on entry 3. UP, HOME, PGDN and ENTER are then typed with Scroll Lock
// on and must do nothing, not even end the list. After Scroll Lock is turned off the next DOWN
// goes from 3 over the heading to 5, which is what ENTER returns; had UP or HOME counted, the
// result would differ.
TEST_F(FlightListTest, ScrollLockIsNotAvailableAndTypedKeysAreDropped) {
  const ItemTable items = FlightList(2, 3, true);
  const auto before = Screen().video;
  keys_.Add("DOWN SCROLLLOCK SNAP UP HOME PGDN ENTER SNAP SCROLLLOCK DOWN SNAP ENTER");
  Rect rect = Window(11);
  const auto choice = Show(items, rect, Settings());
  ASSERT_TRUE(choice);
  ASSERT_EQ(keys_.shots.size(), 3u);
  for (int n : {0, 1}) {
    const auto& s = keys_.shots[static_cast<std::size_t>(n)];
    EXPECT_EQ(s.RowText(25, 2, 78),
              "           SCROLL LOCK NOT AVAILABLE...TURN OFF SCROLL LOCK                   ");
    EXPECT_EQ(s.AttrAt(25, 2), Attr(colours_.window));
    EXPECT_EQ(s.RowText(12, 37, 7), "HEADING") << "the window stays where it was";
  }
  // Turning Scroll Lock off brings the normal status line back in place of the warning.
  EXPECT_EQ(keys_.shots[2].RowText(25, 2, 78), kStatus);
  EXPECT_EQ(choice->index1, 5) << "keys typed in Scroll Lock mode moved the bar";
  EXPECT_EQ(rect, Window(11));
  // Closing the list must put back every screen cell it covered, status line included.
  EXPECT_EQ(Screen().video, before);
}

}  // namespace
}  // namespace tq::lists::testing
