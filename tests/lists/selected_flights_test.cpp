// Placing chosen flights in rows 14 to 23: the used-row rules, the last
// row, the "#" mark with the alternative colours, and the modes.
#include "lists/selected_flights.h"

#include <gtest/gtest.h>

#include <utility>

#include "list_fixture.h"

namespace tq::lists::testing {
namespace {

using platform::MakeAttr;
using platform::TextScreen;

const std::string kLeg1 = Line(" DENVER          CHICAGO   1"), kLeg2 = Line(" CHICAGO         BOSTON    2");
const std::string kAlt1 = Line(" DENVER          OMAHA     3"), kAlt2 = Line(" OMAHA           BOSTON    4");
// With 35 spaces before it and the text starting at column 3, the "#" falls on column 38.
const std::string kMark = std::string(35, ' ') + "#" + std::string(41, ' ');
const ListColours kColours;

std::array<std::string, 6> Further(std::string a = kAlt1, std::string b = kAlt2) {
  return {std::move(a), std::move(b), "LINE5", "LINE6", "LINE7", "LINE8"};
}

TEST(FurtherLines, FromTheTwoCopiesOfTheSwitch) {
  EXPECT_EQ(FurtherLinesFor(Switch::kOff, Switch::kOff), FurtherLines::kAlternative);
  EXPECT_EQ(FurtherLinesFor(Switch::kOn, Switch::kOff), FurtherLines::kAlternative);
  EXPECT_EQ(FurtherLinesFor(Switch::kOff, Switch::kOn), FurtherLines::kAlternative);
  EXPECT_EQ(FurtherLinesFor(Switch::kOn, Switch::kOn), FurtherLines::kNone);
}

TEST(PlaceSelectedFlight, ConnectionWithItsAlternativeOnAnEmptyArea) {
  TextScreen s;
  // Five rows are taken: the legs on 14 and 15, the mark on 16 and the alternative on 17 and 18.
  EXPECT_EQ(PlaceSelectedFlight(s, FurtherLines::kAlternative, kLeg1, kLeg2, Further(), kColours), 14);
  EXPECT_EQ(s.RowText(14, 3, 76), kLeg1);
  EXPECT_EQ(s.RowText(15, 3, 76), kLeg2);
  EXPECT_EQ(s.RowText(16, 3, 77), kMark);
  EXPECT_EQ(s.RowText(17, 3, 76), kAlt1);
  EXPECT_EQ(s.RowText(18, 3, 76), kAlt2);
  EXPECT_EQ(s.RowText(19), std::string(80, ' '));  // lines 5 to 8 are not placed
  EXPECT_EQ(s.AttrAt(14, 3), MakeAttr(14, 0));
  EXPECT_EQ(s.AttrAt(16, 3), MakeAttr(14, 0));
  // The two alternative lines have different backgrounds, 4 and 2, while the mark keeps the
  // colours of the legs.
  EXPECT_EQ(s.AttrAt(17, 3), MakeAttr(15, 4));
  EXPECT_EQ(s.AttrAt(18, 3), MakeAttr(15, 2));
  EXPECT_EQ(s.AttrAt(14, 2), MakeAttr(7, 0));  // nothing before column 3
  // Unlike DrawFrame, this leaves the current colour at 15 on 0.
  EXPECT_EQ(s.attr, MakeAttr(15, 0));
}

struct PlaceCase {
  const char* name;
  std::vector<int> usedRows;  // rows holding a flight before
  FurtherLines further;
  std::string line2;
  std::array<std::string, 6> further6;
  int row;                            // the row returned
  std::vector<std::string> expected;  // rows from row on, as they read from column 3
};

TEST(PlaceSelectedFlight, RowsAndWhatFits) {
  const std::string none;
  const PlaceCase cases[] = {
      {"non-stop on an empty area",
       {},
       FurtherLines::kNone,
       "",
       Further(),
       14,
       {kLeg1, std::string(76, ' ')}},
      {"next choice below it", {14}, FurtherLines::kNone, "", Further(), 15, {kLeg1}},
      {"switch ON: two rows only",
       {},
       FurtherLines::kNone,
       kLeg2,
       Further(),
       14,
       {kLeg1, kLeg2, std::string(76, ' ')}},
      {"four legs by number",
       {},
       FurtherLines::kPlain,
       kLeg2,
       Further(),
       14,
       {kLeg1, kLeg2, kAlt1, kAlt2, std::string(76, ' ')}},
      {"after a gap the last used row counts",
       {14, 17},
       FurtherLines::kNone,
       kLeg2,
       Further(),
       18,
       {kLeg1, kLeg2}},
      {"row 22 used: line 1 alone on row 23",
       {22},
       FurtherLines::kAlternative,
       kLeg2,
       Further(),
       23,
       {kLeg1}},
      {"row 20: no room for the alternative",
       {19},
       FurtherLines::kAlternative,
       kLeg2,
       Further(),
       20,
       {kLeg1, kLeg2, std::string(76, ' ')}},
      {"row 19: the alternative fits",
       {18},
       FurtherLines::kAlternative,
       kLeg2,
       Further(),
       19,
       {kLeg1, kLeg2, kMark.substr(0, 76), kAlt1, kAlt2}},
      {"no further lines: no mark",
       {},
       FurtherLines::kAlternative,
       kLeg2,
       Further(none, none),
       14,
       {kLeg1, kLeg2, std::string(76, ' ')}},
  };
  for (const auto& c : cases) {
    TextScreen s;
    for (int r : c.usedRows) {
      // One character at column 4, where a city name starts, is enough to make the row count as
      // used.
      s.PutCell(r, 4, 'X', 0x0E);
    }
    EXPECT_EQ(PlaceSelectedFlight(s, c.further, kLeg1, c.line2, c.further6, kColours), c.row) << c.name;
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_EQ(s.RowText(c.row + static_cast<int>(k), 3, 76), c.expected[k])
          << c.name << " row " << c.row + k;
    }
  }
}

TEST(PlaceSelectedFlight, TheAreaIsFullWhenRow23ShowsAnHour) {
  // The hour takes columns 38 and 39. A one-digit hour leaves 38 blank, so either column has to
  // count.
  for (int col : {38, 39}) {
    TextScreen s;
    s.PutCell(23, col, '1', 0x0E);
    const TextScreen before = s;
    EXPECT_EQ(PlaceSelectedFlight(s, FurtherLines::kNone, kLeg1, kLeg2, Further(), kColours), 14);
    // The returned 14 would be the same for a placed flight; only the unchanged screen shows that
    // nothing was written.
    EXPECT_EQ(s.video, before.video) << "column " << col;
  }
  // A city letter alone on row 23 does not fill it.
  TextScreen s;
  s.PutCell(23, 4, 'X', 0x0E);
  // With no hour on row 23 the area is not full, and the flight goes to row 14.
  EXPECT_EQ(PlaceSelectedFlight(s, FurtherLines::kNone, kLeg1, kLeg2, Further(), kColours), 14);
  EXPECT_EQ(s.RowText(14, 3, 76), kLeg1);
}

TEST(PlaceSelectedFlight, UsedRowsAreSeenAtColumn4Or38AndPlaceholdersAreOverwritten) {
  TextScreen s;
  s.Locate(14, 3);
  // The text starts at column 30, so the blank between FOR and TIME falls exactly on column 38 and
  // the row does not count as used.
  s.Print(Line(std::string(27, ' ') + "NONE FOR TIME PERIOD"));  // blank at 4 and 38
  s.PutCell(15, 38, '1', 0x0E);                                  // an hour's tens digit
  // Row 15 is the last used row, so the flight goes to row 16 although row 14 holds only the
  // placeholder.
  EXPECT_EQ(PlaceSelectedFlight(s, FurtherLines::kNone, kLeg1, "", Further(), kColours), 16);
  TextScreen t;
  t.Locate(14, 3);
  t.Print(Line(std::string(27, ' ') + "NONE FOR TIME PERIOD"));
  // Without the hour on row 15 the placeholder's own row is the first free one and is overwritten.
  EXPECT_EQ(PlaceSelectedFlight(t, FurtherLines::kNone, kLeg1, "", Further(), kColours), 14);
  EXPECT_EQ(t.RowText(14, 3, 76), kLeg1);
}

TEST(PlaceSelectedFlight, AnEmptyLine1PlacesNothing) {
  TextScreen s;
  const TextScreen before = s;
  EXPECT_EQ(PlaceSelectedFlight(s, FurtherLines::kAlternative, "", kLeg2, Further(), kColours), 14);
  EXPECT_EQ(s.video, before.video);
}

}  // namespace
}  // namespace tq::lists::testing
