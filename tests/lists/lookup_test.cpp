// Name lookup: the key each field width compares, the first match in table
// order, and the rewrite of the field on the screen.
#include "lists/lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "form/name_match.h"
#include "platform/screen.h"

namespace tq::lists {
namespace {

using form::FindName;
using form::LookupKey;

// Cuts as well as pads: resize drops what lies beyond width, so "CHICAGO-OHARE   TOO LONG" at 16
// becomes "CHICAGO-OHARE" and three blanks.
std::string Pad(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

// text may be shorter or longer than width, since the test passes it both as written and fitted by
// Pad; key is the one result expected of both.
struct KeyCase {
  int width;
  std::string_view text;
  std::string_view key;
};

// Trailing blanks go and inner or leading ones stay, so "1 3  " gives "1 3". An all-blank field of
// width 3 or 5 keeps one blank as its key. Widths 4 and 16 compare at most width - 1 characters:
// "1234" gives "123", and "ABCDEFGHIJKLMN X" loses its X but keeps the blank in place 15.
TEST(LookupKey, ByFieldWidth) {
  const std::vector<KeyCase> cases = {
      {3, "AAL", "AAL"},
      {3, "AA ", "AA"},
      {3, "A  ", "A"},
      {3, "A B", "A B"},
      {3, " A ", " A"},
      {3, "   ", " "},
      {3, "A", "A"},
      {5, "135  ", "135"},
      {5, "X1234", "X1234"},
      {5, "1 3  ", "1 3"},
      {5, "1    ", "1"},
      {5, "12 4 ", "12 4"},
      {5, "     ", " "},
      {4, "12  ", "12"},
      {4, "1234", "123"},
      {16, "NEW YORK", "NEW YORK"},
      {16, "N", "N"},
      {16, "COLORADO SPRINGS", "COLORADO SPRING"},
      {16, "SAN  JOSE", "SAN  JOSE"},
      {16, "AB C", "AB C"},
      {16, "ABCDEFGHIJKLMN X", "ABCDEFGHIJKLMN "},
      {16, "", ""},
      {16, "CHICAGO-OHARE   TOO LONG", "CHICAGO-OHARE"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(LookupKey(Pad(c.text, static_cast<std::size_t>(c.width)), c.width), c.key)
        << "width " << c.width << " text \"" << c.text << "\"";
    // A text shorter than the field counts as blank-padded.
    EXPECT_EQ(LookupKey(c.text, c.width), c.key) << "width " << c.width << " unpadded \"" << c.text << "\"";
  }
}

// A small city table in which the order decides between equal beginnings.
const std::vector<std::string> kFixtureCities = {
    Pad("NEW ORLEANS", 16), Pad("NEW YORK-JFK", 16), Pad("NEW YORK-LGA", 16),
    Pad("NEWARK", 16),      Pad("NEW YORK-ALL", 16), Pad("NORFOLK", 16),
};

// count is how many entries from the top take part, and position counts from 1, with nullopt for
// no match.
struct FindCase {
  std::string_view text;
  int count;
  std::optional<int> position;
};

// A key matches an entry that begins with it, and the lowest position wins: "NEW" stops at NEW
// ORLEANS, 1, though four later entries also begin so. "NEW YORK-A" fits entry 5 alone, so a count
// of 4 hides it. A lone "N" finds nothing at width 16, although all six entries begin with it.
TEST(FindName, FirstMatchInTableOrder) {
  const std::vector<FindCase> cases = {
      {"NEW YORK", 6, 2},
      {"NEW", 6, 1},
      {"NEWA", 6, 4},
      {"NO", 6, 6},
      {"N", 6, std::nullopt},
      {"NEW YORK-A", 6, 5},
      {"NEW YORK-A", 4, std::nullopt},
      {"NORFOLK", 5, std::nullopt},
      {"BOSTON", 6, std::nullopt},
      {"NEW", 0, std::nullopt},
      {"NEW YORK-JFK", 100, 2},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindName(Pad(c.text, 16), kFixtureCities, c.count, 16), c.position)
        << "\"" << c.text << "\" in " << c.count;
  }
}

// These positions are tied to the order of the built-in tables: an entry inserted or moved there
// shifts the numbers expected here.
TEST(FindName, BuiltInTables) {
  const std::span<const std::string_view> cities = data::kCityNames;
  EXPECT_EQ(FindName(Pad("NEW YORK", 16), cities, 201, 16), 127);
  EXPECT_EQ(FindName(Pad("CHIC", 16), cities, 201, 16), 29);
  // The last position searched, equal to the count, is still within reach.
  EXPECT_EQ(FindName(Pad("YUMA", 16), cities, 201, 16), 201);
  EXPECT_EQ(FindName("COLORADO SPRINGS", cities, 201, 16), 34);
  EXPECT_EQ(FindName(Pad("N", 16), cities, 201, 16), std::nullopt);

  const std::span<const std::string_view> airlines = data::kAirlineEntries;
  // At width 3 a single letter does find an entry, unlike the lone "N" at width 16.
  EXPECT_EQ(FindName("A  ", airlines, 110, 3), 1);
  EXPECT_EQ(FindName("AA*", airlines, 110, 3), 2);
  EXPECT_EQ(FindName("AIR", airlines, 110, 3), 4);  // the first of the two AIR entries
  EXPECT_EQ(FindName("CO*", airlines, 110, 3), 38);
  EXPECT_EQ(FindName("QQQ", airlines, 110, 3), std::nullopt);

  const std::span<const std::string_view> equipment = data::kEquipmentCodes;
  EXPECT_EQ(FindName("BEC", equipment, 91, 3), 36);
  EXPECT_EQ(FindName("ZZZ", equipment, 91, 3), std::nullopt);

  // The frequency table holds records, so their texts are gathered into an array of views that
  // FindName can search.
  std::array<std::string_view, data::kFrequencyCount> days{};
  for (std::size_t i = 0; i < days.size(); ++i) {
    days[i] = data::kFrequencies[i].text;
  }
  const std::optional<int> f = FindName("135  ", days, data::kFrequencyCount, 5);
  // Stops the test before the optional is dereferenced below.
  ASSERT_TRUE(f);
  // The position counts from 1, hence the - 1. The entry is four characters wide and the field
  // five; the key "135" has lost its blanks, so the widths need not agree.
  EXPECT_EQ(days[static_cast<std::size_t>(*f - 1)], "135 ");
  EXPECT_EQ(FindName("     ", days, data::kFrequencyCount, 5), 1);  // every day
}

// A match replaces the typed beginning with the full entry, both in the caller's string and on the
// screen, in the colour set beforehand. The field covers columns 39 to 54 (39 + 16 - 1), so both
// end cells are checked.
TEST(LookupName, FoundRewritesTheField) {
  platform::TextScreen screen;
  screen.SetColour(15, 0);
  std::string text = Pad("NEW YORK", 16);
  EXPECT_EQ(LookupName(screen, {.row = 3, .column = 39, .width = 16}, text,
                       std::span<const std::string_view>(data::kCityNames), 201),
            127);
  EXPECT_EQ(text, "NEW YORK-JFK    ");
  EXPECT_EQ(screen.RowText(3, 39, 16), "NEW YORK-JFK    ");
  EXPECT_EQ(screen.AttrAt(3, 39), platform::MakeAttr(15, 0));
  EXPECT_EQ(screen.AttrAt(3, 54), platform::MakeAttr(15, 0));
  EXPECT_EQ(screen.row, 4);  // followed by a line end
  EXPECT_EQ(screen.col, 1);
}

TEST(LookupName, AirlineFieldShowsTheCode) {
  platform::TextScreen screen;
  std::string text = "A  ";
  EXPECT_EQ(LookupName(screen, {.row = 8, .column = 19, .width = 3}, text,
                       std::span<const std::string_view>(data::kAirlineEntries), 110),
            1);
  EXPECT_EQ(text, "AAL");
  // Reads one cell more than the field: column 22 must stay blank, so nothing is written past the
  // three characters.
  EXPECT_EQ(screen.RowText(8, 19, 4), "AAL ");
}

TEST(LookupName, ShortEntryIsPaddedToTheField) {
  platform::TextScreen screen;
  // Column 67 is the last of the field, 63 + 5 - 1. The four-character entry alone would end at
  // column 66 and leave the Q standing, so the padding has to reach the screen too.
  screen.PutCell(5, 67, 'Q', 0x07);  // a stale character in the field's last cell
  const std::vector<std::string> days = {"    ", "1   ", "135 "};
  // The key "13" passes over "1   " and matches "135 ", the third entry.
  std::string text = "13   ";
  EXPECT_EQ(
      LookupName(screen, {.row = 5, .column = 63, .width = 5}, text, std::span<const std::string>(days), 3),
      3);
  EXPECT_EQ(text, "135  ");
  EXPECT_EQ(screen.RowText(5, 63, 5), "135  ");
}

TEST(LookupName, NotFoundChangesNothing) {
  platform::TextScreen screen;
  // A full copy taken before the call, so that cells and cursor can be compared: without a match
  // there is not even the line end that follows a rewritten field.
  const platform::TextScreen before = screen;
  std::string text = Pad("N", 16);
  EXPECT_EQ(LookupName(screen, {.row = 3, .column = 39, .width = 16}, text,
                       std::span<const std::string>(kFixtureCities), 6),
            std::nullopt);
  EXPECT_EQ(text, Pad("N", 16));
  EXPECT_EQ(screen.video, before.video);
  EXPECT_EQ(screen.row, before.row);
  EXPECT_EQ(screen.col, before.col);
}

}  // namespace
}  // namespace tq::lists
