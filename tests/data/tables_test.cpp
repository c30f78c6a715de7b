// Built-in tables against the reference CSV files in data/, the frequency
// masks, the metropolitan groups and both halves of the city normalisation.
#include "data/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/reference_tables.h"

namespace tq::data {
namespace {

// Rows of a reference CSV as fields (quotes only around fields with commas).
std::vector<std::vector<std::string>> ReadCsv(const std::string& name) {
  // A file that cannot be opened yields no rows instead of an error, so callers check the row
  // count before they index.
  std::ifstream in(std::string(TQ_SOURCE_DIR) + "/data/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  // The first line holds the column names and is dropped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    // Starting with one empty field lets back() work from the first character, and empty columns
    // stay in place so the later indexes hold.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        // Quotes only switch the state and are not copied. The state starts afresh on each line,
        // so a quoted field cannot span lines.
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    rows.push_back(fields);
  }
  return rows;
}

// Pads with blanks to n characters. s must not be longer than n: the subtraction is unsigned and
// would wrap to a huge length, which makes the string constructor throw.
std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

TEST(Tables, CitiesAndAirlinesMatchTheReferenceData) {
  const auto cities = ReadCsv("cities.csv");
  // This must be an ASSERT, since the loop indexes the rows without further checks. Table entries
  // count from 1 and rows from 0, hence i - 1.
  ASSERT_EQ(cities.size(), 201u);
  for (int i = 1; i <= 201; ++i) {
    EXPECT_EQ(CityName(i), Pad(cities[i - 1][1], 16)) << i;
    EXPECT_EQ(CityReference(i)->code, cities[i - 1][2]) << i;
  }
  const auto airlines = ReadCsv("airlines.csv");
  ASSERT_EQ(airlines.size(), 110u);
  for (int i = 1; i <= 110; ++i) {
    // An airline entry is the code, a blank and the name in a fixed width of 23.
    EXPECT_EQ(AirlineEntry(i), Pad(airlines[i - 1][1] + " " + airlines[i - 1][2], 23)) << i;
  }
  EXPECT_EQ(CityName(43), Pad("DENVER", 16));
  // This name fills all 16 characters, so it carries no padding.
  EXPECT_EQ(CityName(167), "SAN FRANCISCO-AL");
  EXPECT_EQ(AirlineEntry(38), Pad("CO* CONTINENTAL EXPRESS", 23));
  EXPECT_EQ(AirlineEntry(110), Pad("WRA WRA INC.", 23));
  // An index outside the table gives an empty text, not a blank one of the usual width.
  EXPECT_EQ(CityName(0), "");
  EXPECT_EQ(AirlineEntry(111), "");
}

TEST(Tables, ReferenceFactsMatchTheReferenceData) {
  const auto cities = ReadCsv("cities.csv");
  ASSERT_EQ(cities.size(), 201u);
  for (int i = 1; i <= 201; ++i) {
    const auto& row = cities[i - 1];
    const CityFacts* facts = CityReference(i);
    EXPECT_DOUBLE_EQ(facts->latitude, std::stod(row[3])) << i;
    EXPECT_DOUBLE_EQ(facts->longitude, std::stod(row[4])) << i;
    // An empty column means the city belongs to no group, which the table holds as 0. std::stoi
    // would throw on the empty text.
    EXPECT_EQ(facts->metro, row[5].empty() ? 0 : std::stoi(row[5])) << i;
    EXPECT_EQ(facts->utcOffset, std::stoi(row[6])) << i;
  }
  const auto airlines = ReadCsv("airlines.csv");
  ASSERT_EQ(airlines.size(), 110u);
  for (int i = 1; i <= 110; ++i) {
    EXPECT_EQ(kAirlineDesignators[i - 1], airlines[i - 1][3]) << i;
  }
  const auto equipment = ReadCsv("equipment.csv");
  ASSERT_EQ(equipment.size(), 80u);
  for (std::size_t i = 0; i < equipment.size(); ++i) {
    EXPECT_EQ(kEquipmentDescriptions[i].code, equipment[i][0]) << i;
    EXPECT_EQ(kEquipmentDescriptions[i].description, equipment[i][1]) << i;
    EXPECT_EQ(kEquipmentDescriptions[i].category, equipment[i][2]) << i;
  }
}

TEST(Tables, EquipmentCodeList) {
  const auto descriptions = ReadCsv("equipment.csv");
  int fillers = 0;
  for (int i = 1; i <= 91; ++i) {
    // "zzz" fills unused positions in the code list and must not count as a real code.
    if (EquipmentCode(i) == "zzz") {
      ++fillers;
      EXPECT_FALSE(IsEquipmentCode(i));
      continue;
    }
    const bool described = std::any_of(descriptions.begin(), descriptions.end(),
                                       [&](const auto& row) { return row[0] == EquipmentCode(i); });
    EXPECT_TRUE(described) << EquipmentCode(i);
  }
  EXPECT_EQ(fillers, 11);
  // The 91 positions less 11 fillers leave 80, one per description line. Codes that occur twice
  // are counted twice on both sides.
  EXPECT_EQ(91 - fillers, static_cast<int>(descriptions.size()));
  struct Case {
    int position;
    const char* code;
  };
  for (const Case c : {Case{2, "AB3"}, Case{32, "767"}, Case{35, "ATR"}, Case{54, "NDE"}, Case{61, "YS1"},
                       Case{64, "S58"}, Case{68, "S76"}, Case{71, "DHB"}, Case{74, "ACD"}, Case{85, "SA2"},
                       Case{88, "CNA"}, Case{91, "PAG"}}) {
    EXPECT_EQ(EquipmentCode(c.position), c.code) << c.position;
  }
  // A code listed twice is found at its first position; the filler never.
  EXPECT_EQ(EquipmentIndexByCode("BEC"), 36);
  EXPECT_EQ(EquipmentIndexByCode("CVR"), 40);
  // CNA also stands at position 88 and PAG at 91, as checked above, yet the lookup returns the
  // earlier positions.
  EXPECT_EQ(EquipmentIndexByCode("CNA"), 78);
  EXPECT_EQ(EquipmentIndexByCode("PAG"), 83);
  // The filler gives 0 just like an unknown code, although it is in the list.
  EXPECT_EQ(EquipmentIndexByCode("zzz"), 0);
  EXPECT_EQ(EquipmentIndexByCode("XYZ"), 0);
}

TEST(Tables, FrequenciesAndTheirDayMasks) {
  EXPECT_EQ(FrequencyEntry(1).text, "    ");
  // Day d is bit 8 - d, so day 1 is 0x80 and day 7 is 0x02. Bit 0 stays unused, which makes 0xFE
  // every day of the week.
  EXPECT_EQ(FrequencyEntry(1).mask, 0xFE);
  EXPECT_EQ(FrequencyEntry(2).mask, 0x80);
  EXPECT_EQ(FrequencyEntry(8).mask, 0x02);
  EXPECT_EQ(FrequencyEntry(9).text, "X1  ");
  EXPECT_EQ(FrequencyEntry(9).mask, 0x7E);
  // The positions checked fit groups of combinations: 21 pairs at 16 to 36, the same pairs with X
  // from 37, 35 triples from 58, and the X triples ending at 127. The 35 sets of four days then
  // end at 162.
  EXPECT_EQ(FrequencyEntry(16).text, "12  ");
  EXPECT_EQ(FrequencyEntry(36).text, "67  ");
  EXPECT_EQ(FrequencyEntry(37).text, "X12 ");
  EXPECT_EQ(FrequencyEntry(58).text, "123 ");
  EXPECT_EQ(FrequencyEntry(58).mask, 0xE0);
  EXPECT_EQ(FrequencyEntry(127).text, "X567");
  EXPECT_EQ(FrequencyEntry(162).text, "4567");
  EXPECT_EQ(FrequencyEntry(162).mask, 0x1E);
  // Every mask is the union (or, after "X", the complement) of its digits.
  for (int i = 1; i <= 162; ++i) {
    const Frequency f = FrequencyEntry(i);
    int mask = 0;
    for (char c : f.text) {
      if (c >= '1' && c <= '7') {
        // For "4567" this sets 0x10, 0x08, 0x04 and 0x02, together 0x1E.
        mask |= 1 << (8 - (c - '0'));
      }
    }
    if (f.text[0] == 'X') {
      // The complement also turns on bit 0 and everything above bit 7, so it is cut back to the
      // seven day bits. X1 becomes 0xFE without 0x80, or 0x7E.
      mask = 0xFE & ~mask;
    }
    // The first entry is blank and has no digits to add up, yet it stands for all days.
    if (i == 1) {
      mask = 0xFE;
    }
    EXPECT_EQ(f.mask, mask) << f.text;
    // Finding each text at its own position also shows that no frequency is listed twice.
    EXPECT_EQ(FrequencyIndexByText(f.text), i) << f.text;
  }
  // Empty text finds the blank entry, so no frequency given means daily. Digits must be in
  // ascending order: "31" is not taken for "13".
  EXPECT_EQ(FrequencyIndexByText(""), 1);
  EXPECT_EQ(FrequencyIndexByText("31"), 0);
  EXPECT_FALSE(OperatesOnDay(FrequencyIndexByText("X7"), 7));
  EXPECT_TRUE(OperatesOnDay(FrequencyIndexByText("X7"), 6));
  // Index 0 is what a failed lookup returns, and its mask contains no day.
  EXPECT_EQ(FrequencyEntry(0).mask, 0);
}

TEST(Tables, MetropolitanGroupsAndTwins) {
  for (int city : {127, 19, 100, 194, 135, 29}) {
    EXPECT_TRUE(InMetroGroup(city)) << city;
  }
  for (int city : {9, 43, 0, 500}) {
    EXPECT_FALSE(InMetroGroup(city)) << city;
  }
  EXPECT_EQ(MetroAllInfo(9), std::nullopt);
  struct Case {
    int city, members;
  };
  for (const Case c :
       {Case{31, 2}, Case{40, 2}, Case{76, 2}, Case{100, 4}, Case{130, 3}, Case{167, 2}, Case{194, 2}}) {
    EXPECT_EQ(MetroAllInfo(c.city), c.members);
    EXPECT_NE(CityName(c.city).find("-AL"), std::string_view::npos);
    EXPECT_EQ(CityReference(c.city - 1)->metro, c.city);
  }
  for (const TwinPair t : kTwinPairs) {
    EXPECT_EQ(NormaliseToSide(t.metro), t.own);
    EXPECT_EQ(NormaliseToSide(t.own), t.own);
    EXPECT_EQ(NormaliseFromSide(t.own), t.metro);
    EXPECT_EQ(NormaliseFromSide(t.metro), t.metro);
    EXPECT_EQ(CityReference(t.own)->code, CityReference(t.metro)->code);
    EXPECT_EQ(TwinOf(t.own), t.metro);
  }
  EXPECT_EQ(NormaliseToSide(9), 9);
  EXPECT_EQ(TwinOf(9), 0);
}

TEST(ReferenceTables, OfficialAirlineCodes) {
  const auto lines = OfficialAirlineCodeLines();
  ASSERT_EQ(lines.size(), 110u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 30u);
  }
  // The designator is padded to five columns, then come the table code in parentheses and the
  // name. Lines keep the order of the airline table.
  EXPECT_EQ(lines[0], Pad("AA   (AAL) AMERICAN", 30));
  EXPECT_EQ(lines[1], Pad("AA*  (AA*) AMERICAN EAGLE", 30));
  EXPECT_EQ(lines[109], Pad("8R   (WRA) WRA INC.", 30));
}

TEST(ReferenceTables, AirportCodes) {
  const auto lines = AirportCodeLines();
  ASSERT_EQ(lines.size(), 201u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 43u);
  }
  // Two lists run side by side, 22 columns on the left and 21 on the right. They are ordered
  // separately, so the two halves of a line need not be the same airport.
  EXPECT_EQ(lines[0], Pad("ACA  ACAPULCO", 22) + Pad("ABE  ALLENTOWN", 21));
  EXPECT_EQ(lines[200], Pad("YUM  YUMA", 22) + Pad("YYZ  TORONTO", 21));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The right half is sorted by code from column 22. Equal neighbours are allowed because twins
    // share a code.
    EXPECT_LE(lines[i - 1].substr(22, 3), lines[i].substr(22, 3));
  }
}

TEST(ReferenceTables, EquipmentDescriptions) {
  const auto lines = EquipmentDescriptionLines();
  ASSERT_EQ(lines.size(), 80u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 53u);
  }
  EXPECT_EQ(lines[0], Pad("146-BRITISH AEROSPACE 146/ALL SERIES", 39) + Pad("/JET", 14));
  EXPECT_EQ(lines[79], Pad("YS1-NIHON (NAMCO) YS11", 39) + Pad("/TURBOPROP", 14));
  std::map<std::string, int> categories;
  for (const auto& line : lines) {
    // Column 39 is the slash, so the category starts at 40 and fills 13 columns, the length of
    // "PISTON:SINGLE". The keys below need the same padding to match.
    ++categories[line.substr(40, 13)];
  }
  // The five totals add up to 80, so every line falls in one of these categories.
  EXPECT_EQ(categories[Pad("JET", 13)], 31);
  EXPECT_EQ(categories[Pad("TURBOPROP", 13)], 28);
  EXPECT_EQ(categories[Pad("PISTON:MULTI", 13)], 12);
  EXPECT_EQ(categories[Pad("HELICOPTER", 13)], 5);
  EXPECT_EQ(categories[Pad("PISTON:SINGLE", 13)], 4);
  // The later of the two BEC lines is the turboprop one.
  std::string lastBec;
  for (const auto& line : lines) {
    if (line.starts_with("BEC")) {
      // Each match replaces the one before, which leaves the last BEC line after the loop.
      lastBec = line;
    }
  }
  EXPECT_EQ(lastBec.substr(40, 9), "TURBOPROP");
}

}  // namespace
}  // namespace tq::data
