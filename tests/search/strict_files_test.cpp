// The files a search reads from a database that it only reads (tqfind): a
// missing flight file holds no flights and nothing is created, and a damaged
// file fails only a search that opens it, as reading record by record would.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tq::search {
namespace {

using testing::Connections;
using testing::Fixture;
using testing::MakeQuery;
using testing::NonStops;
using testing::OneStop;

TEST(StrictFiles, AMissingOrEmptyFlightFileHoldsNoFlights) {
  Fixture db("DENVER,ATLANTA,,08:00,09:20,DEL,701,M80,B\n");
  db.database().strict = true;
  const auto denver = db.Path(data::FlightFileNameOf(data::CityIndexByName("DENVER")));
  std::filesystem::remove(denver);
  const SearchOutcome missing = db.Run(MakeQuery("DENVER", "ATLANTA", "8A"));
  EXPECT_EQ(missing.kind, SearchOutcome::Kind::kSearched) << missing.unreadableFile;
  EXPECT_TRUE(NonStops(missing).empty());
  EXPECT_FALSE(missing.results.nonStopNone);  // the city-pair list still names ATLANTA
  EXPECT_FALSE(std::filesystem::exists(denver));
  // Empty, as the guide leaves a file it opened missing.
  tools::testing::WriteText(denver, "");
  const SearchOutcome empty = db.Run(MakeQuery("DENVER", "ATLANTA", "8A"));
  EXPECT_EQ(empty.kind, SearchOutcome::Kind::kSearched) << empty.unreadableFile;
  EXPECT_TRUE(NonStops(empty).empty());
}

TEST(StrictFiles, ADamagedFileFailsOnlyTheSearchThatOpensIt) {
  // DENVER from ATLANTA through DALLAS-INT (arriving 10:00) and MEMPHIS
  // (arriving 19:00). With arrival times a connecting city's file is opened
  // by the leg match of a leg into DENVER in the window.
  Fixture db(
      "DALLAS-INT,ATLANTA,,07:00,08:00,DEL,100,M80,\n"
      "DENVER,DALLAS-INT,,09:00,10:00,DEL,100,M80,\n"
      "MEMPHIS,ATLANTA,,16:00,17:00,DEL,200,M80,\n"
      "DENVER,MEMPHIS,,18:00,19:00,DEL,200,M80,\n");
  db.SetMiles("DENVER", "ATLANTA", 1000);
  db.SetMiles("DENVER", "DALLAS-INT", 500);
  db.SetMiles("DALLAS-INT", "ATLANTA", 600);
  db.SetMiles("DENVER", "MEMPHIS", 600);
  db.SetMiles("MEMPHIS", "ATLANTA", 400);
  db.database().strict = true;
  const auto memphis = db.Path(data::FlightFileNameOf(data::CityIndexByName("MEMPHIS")));
  std::string bytes = tools::testing::ReadText(memphis);
  bytes[data::RecordOffset(1) + 1] = ' ';  // a frequency outside the alphabet
  tools::testing::WriteText(memphis, bytes);

  const SearchOutcome morning =
      db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "10A", "MONDAY", TimeType::kArrival)));
  EXPECT_EQ(morning.kind, SearchOutcome::Kind::kSearched) << morning.unreadableFile;
  EXPECT_EQ(Connections(morning),
            std::vector<std::string>{"DENVER<DALLAS-INT 0900-1000 DEL100 | DALLAS-INT<ATLANTA 0700-0800 "
                                     "DEL100 | - | -"});
  const SearchOutcome evening =
      db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "7P", "MONDAY", TimeType::kArrival)));
  EXPECT_EQ(evening.kind, SearchOutcome::Kind::kUnreadable);
  EXPECT_EQ(evening.unreadableFile, memphis.string());
}

}  // namespace
}  // namespace tq::search
