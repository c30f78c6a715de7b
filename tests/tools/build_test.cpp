// Building: hand-written flights land in the expected file, record and
// fields; twins, index files, distances and the date file follow the
// readers' conventions; refusals name the line.
#include <gtest/gtest.h>

#include "data/dbdate.h"
#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "tools/database.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

using testing::Built;
using testing::SourceOf;

// Small CSV flight tables are built into an in-memory set of database files, which are then
// decoded again with the data readers and compared with literal values. SourceOf parses the rows,
// Built or BuildDatabase turns them into a map from file name to bytes, and Bytes picks one file
// out of it. The first tests share these rows, in which the first column is the destination and
// the second the origin, so a flight lands in the file of its first city. The refusal tests make
// their own rows and expect no files at all, only errors.
const char* const kRows =
    "DENVER,CHICAGO-OHARE,X7,14:10,15:45,CON,1215,733,\n"
    "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
    "DENVER,BURBANK,,09:00,12:05,UAL,45,72S,L\n"
    "DENVER,ATLANTA,,07:00,08:20,DEL,701,M80,B\n"
    "DENVER,CHICAGO-OHARE,,07:00,08:32,AAL,55,M80,B\n"
    "LOS ANGELES-BUR,DENVER,,16:00,17:10,UAL,46,72S,S\n"
    "BURBANK,OAKLAND,,08:00,09:05,SWA,1,733,\n"
    "NEWARK,BOSTON,,08:00,09:05,#9,900,#75,\n";

// An absent file gives a marker text instead of an exception, so a failed comparison shows in the
// output which side had nothing.
std::string Bytes(const DatabaseFiles& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::string("<missing>") : it->second;
}

// The five DENVER rows are given out of order on purpose. Record 1 comes from the fifth row,
// record 2 from the second and record 3 from the first, because the origin number decides before
// time, airline and flight number do.
TEST(Build, RecordsAreGroupedByOriginThenTimeAirlineAndNumber) {
  const DatabaseFiles files = Built(SourceOf(kRows));
  const data::FlightFile denver = data::ParseFlightFile(Bytes(files, "DENVER!!.flt"));
  ASSERT_EQ(denver.headerCount, 5);
  ASSERT_EQ(denver.records.size(), 5u);
  // ATLANTA (9), then CHICAGO-OHARE (29) by time, airline, number, then
  // BURBANK under its metropolitan number 97.
  EXPECT_EQ(denver.records[0].origin, 9);
  EXPECT_EQ(denver.records[1].origin, 29);
  EXPECT_EQ(denver.records[1].airline, 1);  // AAL 55 before UAL 223 at the same times
  EXPECT_EQ(data::FlightNumber(denver.records[1]), 55);
  EXPECT_EQ(denver.records[2].airline, 104);
  EXPECT_EQ(data::DepartureHhmm(denver.records[3]), 1410);
  EXPECT_EQ(denver.records[3].frequency, data::FrequencyIndexByText("X7"));
  const data::FlightRecord& fromBurbank = denver.records[4];
  EXPECT_EQ(fromBurbank.origin, 97);
  EXPECT_EQ(data::DepartureHhmm(fromBurbank), 900);
  EXPECT_EQ(data::ArrivalHhmm(fromBurbank), 1205);
  // A flight number below 100 is stored with 99 in its hundreds part, so 45 becomes 99 and 45.
  EXPECT_EQ(fromBurbank.numberHundreds, 99);
  EXPECT_EQ(fromBurbank.numberUnits, 45);
  EXPECT_EQ(fromBurbank.equipment, data::EquipmentIndexByCode("72S"));
  EXPECT_EQ(fromBurbank.meal, 3);
  // RecordOffset counts records from 1, so the fifth record is records[4]. Encoding the parsed
  // record again must give the same 11 bytes, which shows that parsing lost nothing.
  EXPECT_EQ(Bytes(files, "DENVER!!.flt").substr(data::RecordOffset(5), 11), data::EncodeRecord(fromBurbank));
}

// One row names LOS ANGELES-BUR and another BURBANK as the destination. Both flights must appear
// in both files, hence the count of 2.
TEST(Build, TwinAirportsHaveTwoIdenticalFiles) {
  const DatabaseFiles files = Built(SourceOf(kRows));
  EXPECT_EQ(Bytes(files, "BURBANK!.flt"), Bytes(files, "LOS!A-BU.flt"));
  EXPECT_EQ(data::HeaderCount(Bytes(files, "BURBANK!.flt")), 2);
  const auto burbank = data::ParseFlightFile(Bytes(files, "BURBANK!.flt")).records;
  EXPECT_EQ(burbank[0].origin, 43);
  EXPECT_EQ(burbank[1].origin, 166);  // OAKLAND in its metropolitan form
  EXPECT_EQ(Bytes(files, "NEWARK!!.flt"), Bytes(files, "NEW!Y-NE.flt"));
  // Every other city has a file too, empty but for its header.
  EXPECT_EQ(Bytes(files, "YUMA!!!!.flt"), data::EncodeHeader(0));
  EXPECT_EQ(files.count("CHICA-AL.flt"), 0u);
  // The six files beside the flight files are the four indexes (citypair, airlcity, airlequi,
  // equipair), the distances and the date.
  EXPECT_EQ(files.size(), 194u + 6u);
}

TEST(Build, IndexFilesFollowTheFlights) {
  const DatabaseFiles files = Built(SourceOf(kRows));
  const auto index = [&](data::IndexKind k) {
    return data::DecodeIndexFile(Bytes(files, std::string(data::IndexFileName(k))));
  };
  const data::IndexFile citypair = index(data::IndexKind::kCityPair);
  // The citypair key is the destination and its items are the origins in metropolitan form.
  // BURBANK therefore appears as item 97, yet it has a record under each of its keys, 19 and 97,
  // with equal items.
  EXPECT_EQ(data::ItemsOf(citypair, 43, data::IndexKind::kCityPair), (std::vector<int>{9, 29, 97}));
  EXPECT_EQ(data::ItemsOf(citypair, 19, data::IndexKind::kCityPair), (std::vector<int>{43, 166}));
  EXPECT_EQ(data::ItemsOf(citypair, 97, data::IndexKind::kCityPair), (std::vector<int>{43, 166}));
  EXPECT_EQ(data::ItemsOf(citypair, 129, data::IndexKind::kCityPair), (std::vector<int>{17}));
  EXPECT_FALSE(data::FindIndexRecord(citypair, 9));  // ATLANTA has no arrivals
  // Records in ascending key: 19, 43, 97, 123, 129.
  EXPECT_EQ(data::FindIndexRecord(citypair, 19), 1u);

  // This index lists the cities at both ends of an airline's flights, under their plain numbers:
  // BURBANK is 19 here and not 97, and OAKLAND is 132 although the flight record holds 166.
  const data::IndexFile airlcity = index(data::IndexKind::kAirlineCity);
  EXPECT_EQ(data::ItemsOf(airlcity, 104, data::IndexKind::kAirlineCity), (std::vector<int>{19, 29, 43}));
  EXPECT_EQ(data::ItemsOf(airlcity, 97, data::IndexKind::kAirlineCity), (std::vector<int>{19, 132}));
  EXPECT_EQ(data::ItemsOf(airlcity, 9, data::IndexKind::kAirlineCity), (std::vector<int>{17, 123}));
  const data::IndexFile airlequi = index(data::IndexKind::kAirlineEquipment);
  EXPECT_EQ(data::ItemsOf(airlequi, 9, data::IndexKind::kAirlineEquipment), (std::vector<int>{75}));
  const data::IndexFile equipair = index(data::IndexKind::kEquipmentAirline);
  EXPECT_EQ(data::ItemsOf(equipair, data::EquipmentIndexByCode("M80"), data::IndexKind::kEquipmentAirline),
            (std::vector<int>{1, 42}));
}

TEST(Build, DistancesAndDate) {
  const DatabaseFiles files = Built(SourceOf(kRows));
  const std::string distances = Bytes(files, "distance.dta");
  // 40602 bytes are 20301 two-byte values, and 20301 is 201 * 202 / 2: a triangle of pairs, which
  // is why both orders of a pair must read the same.
  ASSERT_EQ(distances.size(), 40602u);
  const int ordDen = data::DistanceFromBytes(distances, 29, 43);
  EXPECT_NEAR(ordDen, 899, 5);
  EXPECT_EQ(data::DistanceFromBytes(distances, 43, 29), ordDen);
  EXPECT_EQ(data::DistanceFromBytes(distances, 7, 7), 0);
  EXPECT_EQ(data::DistanceFromBytes(distances, 19, 97), 0);  // one airport, two names
  EXPECT_NEAR(data::DistanceFromBytes(distances, 127, 96), 2470, 15);
  EXPECT_EQ(data::DecodeFltDate(Bytes(files, "fltdate.dat")), (data::DatabasePeriod{12, 2, 27}));
}

TEST(Build, RefusesWhatTheFilesCannotHold) {
  std::string rows;
  for (int i = 0; i < 10000; ++i) {
    rows += std::string("DENVER,BOSTON,,") + (i < 8999 ? "07:00,09:00" : "08:00,10:00") + ",UAL," +
            std::to_string(i % 8999 + 1) + ",D10,\n";
  }
  const BuildResult tooMany = BuildDatabase(SourceOf(rows), {1, 3, 89});
  EXPECT_FALSE(tooMany.files);
  ASSERT_EQ(tooMany.errors.size(), 1u);
  EXPECT_EQ(FormatError(tooMany.errors[0]),
            "flights.csv:10001: more than 9999 flights to DENVER, more than a file header can hold");
  // The search starts before the final newline and finds the one ending the previous row, so
  // exactly the last row goes. The 9999 left are the most that is accepted.
  rows.erase(rows.rfind('\n', rows.size() - 2) + 1);
  EXPECT_TRUE(BuildDatabase(SourceOf(rows), {1, 3, 89}).files);
  // Generated flights have no source line; they are refused all the same
  // rather than written under a header that counts fewer records.
  Source generated = SourceOf(rows + "DENVER,BOSTON,,09:00,11:00,UAL,1,D10,\n");
  for (SourceFlight& f : generated.flights) {
    f.line = 0;
  }
  const BuildResult tooManyGenerated = BuildDatabase(generated, {1, 3, 89});
  EXPECT_FALSE(tooManyGenerated.files);
  ASSERT_EQ(tooManyGenerated.errors.size(), 1u);
  EXPECT_EQ(FormatError(tooManyGenerated.errors[0]),
            "flights.csv: more than 9999 flights to DENVER, more than a file header can hold");

  const BuildResult none = BuildDatabase(SourceOf(""), {1, 3, 89});
  EXPECT_FALSE(none.files);
  const BuildResult badPeriod = BuildDatabase(SourceOf(kRows), {13, 3, 89});
  EXPECT_FALSE(badPeriod.files);
}

TEST(Build, TheSameFlightTwiceIsRefusedWithBothLines) {
  const Source source = SourceOf(
      "DENVER,BOSTON,,07:00,09:00,UAL,1,D10,\n"
      "DENVER,BOSTON,,07:00,09:00,UAL,1,D10,B\n"  // another meal: another record
      "DENVER,BOSTON,,07:00,09:00,UAL,1,D10,\n"
      "LOS ANGELES-BUR,DENVER,,16:00,17:10,UAL,46,72S,S\n"
      "BURBANK,DENVER,,16:00,17:10,UAL,46,72S,S\n"  // one airport under its two names
      "DENVER,ATLANTA,X7,00:00,00:00,DEL,7,M80,\n"  // deleted records may repeat
      "DENVER,ATLANTA,X7,00:00,00:00,DEL,7,M80,\n");
  const BuildResult built = BuildDatabase(source, {1, 3, 89});
  EXPECT_FALSE(built.files);
  std::vector<std::string> errors;
  for (const SourceError& e : built.errors) {
    errors.push_back(FormatError(e));
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"flights.csv:4: the same flight as line 2",
                                              "flights.csv:6: the same flight as line 5"}));
}

}  // namespace
}  // namespace tq::tools
