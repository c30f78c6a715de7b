// Flight files: names, header, record fields and the deleted rule.
#include "data/flight_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "data/symbols.h"
#include "data/tables.h"

namespace tq::data {
namespace {

// A name is eight characters plus the extension, with '!' for blanks and padding. A hyphenated
// city keeps five characters, the hyphen and two more: CHICAGO-OHARE gives CHICA-OH. "ST." and
// "FT." are spelled out first. Some names end in the state's first letter, as in CHARLESW for
// CHARLESTON WV. With driveB set, the cases under D and L go to \A\, those under M, S and T to
// \B\.
TEST(FlightFileName, NamesFollowEveryRule) {
  struct Case {
    const char* city;
    bool driveB;
    const char* file;
  };
  const Case cases[] = {
      {"CHICAGO-OHARE", false, "CHICA-OH.flt"},     {"NEW YORK-JFK", false, "NEW!Y-JF.flt"},
      {"BURBANK", false, "BURBANK!.flt"},           {"ONTARIO CA", false, "ONTARIO!.flt"},
      {"DENVER", true, "\\A\\DENVER!!.flt"},        {"TAMPA", true, "\\B\\TAMPA!!!.flt"},
      {"ST. LOUIS", false, "SAINT!LO.flt"},         {"FT. WAYNE", false, "FORT!WAY.flt"},
      {"SAN ANTONIO", false, "SAN!ANTO.flt"},       {"MIDLAND/ODESSA", false, "MIDLAND!.flt"},
      {"LOS ANGELES-LAX", false, "LOS!A-LA.flt"},   {"CHARLESTON WV", false, "CHARLESW.flt"},
      {"PORTLAND ME", false, "PORTLANM.flt"},       {"SPRINGFIELD MO", true, "\\B\\SPRINGFM.flt"},
      {"ST. THOMAS VI", true, "\\B\\SAINT!TH.flt"}, {"LUBBOCK", true, "\\A\\LUBBOCK!.flt"},
      {"MOBILE", true, "\\B\\MOBILE!!.flt"},        {"SAN FRANCISCO-AL", false, "SAN!F-AL.flt"},
  };
  for (const Case& c : cases) {
    const int index = CityIndexByName(c.city);
    // Index 0 means the city was not found. Stopping here keeps a misspelt case from being tested
    // against the empty name.
    ASSERT_NE(index, 0) << c.city;
    EXPECT_EQ(FlightFileName(CityName(index), ".flt", c.driveB), c.file) << c.city;
  }
  EXPECT_EQ(FlightFileNameOf(0), "");
}

TEST(FlightFileName, EveryAirportHasItsOwnFile) {
  std::set<std::string> names;
  for (int city = 1; city <= kCityCount; ++city) {
    // Entries accepted by IsAllCity are left out, as they stand for a group of airports and not
    // for a single one.
    if (IsAllCity(city)) {
      continue;
    }
    std::string name = FlightFileNameOf(city);
    EXPECT_EQ(name.size(), 12u) << name;
    // Folding case catches names that differ only in case, which would be one file on a
    // case-insensitive file system. The lambda takes unsigned char because tolower is undefined
    // for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(names.insert(name).second) << "two cities share " << name;
  }
}

TEST(FlightFile, HeaderCountsAndOffsets) {
  // The header is four decimal digits, each stored as a count: 0, 2, 7, 5 is 275.
  const std::string header{EncodeCount(0), EncodeCount(2), EncodeCount(7), EncodeCount(5)};
  EXPECT_EQ(HeaderCount(header), 275);
  EXPECT_EQ(EncodeHeader(275), header);
  EXPECT_EQ(HeaderCount(EncodeHeader(9999)), 9999);
  EXPECT_EQ(HeaderCount(""), 0);
  EXPECT_EQ(RecordOffset(1), 4u);
  // Record numbers start at 1, and each record takes 11 bytes after the 4-byte header, so record
  // 276 starts at 4 + 11 * 275 = 3029.
  EXPECT_EQ(RecordOffset(276), 4u + 11u * 275u);
}

TEST(FlightFile, FlightNumbersAndDeletedRecords) {
  struct Case {
    int number, hundreds, units;
  };
  // Numbers below 100 carry 99 in the hundreds part, so 45 becomes 99 and 45, and FlightNumber
  // must turn that back into 45, not 9945. 100 is the first number with real hundreds, 1 and 0.
  for (const Case c : {Case{5, 99, 5}, Case{45, 99, 45}, Case{1234, 12, 34}, Case{123, 1, 23},
                       Case{8999, 89, 99}, Case{100, 1, 0}}) {
    EXPECT_EQ(FlightNumberParts(c.number), std::make_pair(c.hundreds, c.units)) << c.number;
    FlightRecord r;
    r.numberHundreds = c.hundreds;
    r.numberUnits = c.units;
    EXPECT_EQ(FlightNumber(r), c.number);
  }
  FlightRecord r;
  // One nonzero time field is enough for a record to count as live.
  r.arriveMinute = 1;
  EXPECT_FALSE(IsDeleted(r));
  EXPECT_TRUE(IsDeleted(Deleted(r)));
  // Bytes 2 to 5 hold the departure and arrival hours and minutes. '!' is count 0, so deletion
  // clears all four times on disk.
  EXPECT_EQ(EncodeRecord(Deleted(r)).substr(2, 4), "!!!!");
}

TEST(FlightFile, RecordsRoundTripAndDamagedFilesParse) {
  const FlightRecord r{43, 9, 7, 5, 8, 32, 104, 2, 23, 8, 2};
  const std::string bytes = EncodeRecord(r);
  ASSERT_EQ(bytes.size(), 11u);
  EXPECT_EQ(DecodeRecord(bytes), r);
  EXPECT_EQ(DepartureHhmm(r), 705);
  EXPECT_EQ(ArrivalHhmm(r), 832);

  // The header promises three records, but the third has only 5 of its 11 bytes. The parser keeps
  // the header's number, returns the two whole records and reports the file as incomplete.
  const std::string file = EncodeHeader(3) + bytes + bytes + bytes.substr(0, 5);
  const FlightFile parsed = ParseFlightFile(file);
  EXPECT_EQ(parsed.headerCount, 3);
  EXPECT_EQ(parsed.records.size(), 2u);
  EXPECT_FALSE(parsed.complete);
  // A record read past the end reads every missing byte as value 1.
  const FlightRecord past = RecordAt(file, 3);
  // The origin byte survived the cut. The airline is missing and reads as 1, while the missing
  // units byte is a count and so reads as 0.
  EXPECT_EQ(past.origin, 43);
  EXPECT_EQ(past.airline, 1);
  EXPECT_EQ(past.numberUnits, 0);
  EXPECT_TRUE(ParseFlightFile("").records.empty());
  // Four spaces are as long as a header, yet all lie outside the alphabet, and no records come of
  // them.
  EXPECT_TRUE(ParseFlightFile("    ").records.empty());
}

}  // namespace
}  // namespace tq::data
