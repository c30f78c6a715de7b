// The non-stop search on small databases: the time windows of both time
// types, midnight as the end of the day, deleted records, operating days,
// -ALL cities on either side, twin airports, the none flag and the arrival
// order.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tq::search {
namespace {

using testing::Fixture;
using testing::MakeQuery;
using testing::NonStops;
using testing::OneStop;
using Strings = std::vector<std::string>;

// Each row gives TO, FROM, operating days, departure, arrival, airline, flight number and
// aircraft. For a request at 8A the departures sit on both sides of the window's edges: 06:59 and
// 07:00 around its start, 10:00 and 10:01 around its end, and 23:30 far beyond.
const char* const kDenverFromAtlanta =
    "DENVER,ATLANTA,,06:59,08:00,DEL,1,M80,\n"
    "DENVER,ATLANTA,,07:00,08:10,DEL,2,M80,\n"
    "DENVER,ATLANTA,,10:00,11:10,DEL,3,M80,\n"
    "DENVER,ATLANTA,,10:01,11:15,DEL,4,M80,\n"
    "DENVER,ATLANTA,,23:30,23:59,DEL,5,M80,\n";

TEST(NonStop, DepartureWindowWithConnectionsWantedAndOpenEndedWithNonStopsOnly) {
  Fixture db(kDenverFromAtlanta);
  const Query q = MakeQuery("DENVER", "ATLANTA", "8A");
  // With connections wanted the window runs from one hour before the request to two hours after
  // it, both edges included: 0700 to 1000 for 8A. DEL 1 and DEL 4 each miss it by one minute.
  EXPECT_EQ(NonStops(db.Run(OneStop(q))),
            (Strings{"DENVER<ATLANTA 0700-0810 DEL2", "DENVER<ATLANTA 1000-1110 DEL3"}));
  // Without connections only the lower edge is left, so the 10:01 and 23:30 departures join the
  // list while 06:59 stays out.
  EXPECT_EQ(NonStops(db.Run(q)), (Strings{"DENVER<ATLANTA 0700-0810 DEL2", "DENVER<ATLANTA 1000-1110 DEL3",
                                          "DENVER<ATLANTA 1001-1115 DEL4", "DENVER<ATLANTA 2330-2359 DEL5"}));
}

TEST(NonStop, ArrivalWindows) {
  // For arrivals the window is mirrored: two hours before the request to one hour after it, so 5P
  // gives 1500 to 1800. DEL 1 and DEL 4 lie one minute outside.
  Fixture db(
      "DENVER,ATLANTA,,13:00,14:59,DEL,1,M80,\n"
      "DENVER,ATLANTA,,13:10,15:00,DEL,2,M80,\n"
      "DENVER,ATLANTA,,16:00,18:00,DEL,3,M80,\n"
      "DENVER,ATLANTA,,16:10,18:01,DEL,4,M80,\n");
  const Query q = MakeQuery("DENVER", "ATLANTA", "5P", "MONDAY", TimeType::kArrival);
  const SearchOutcome onlyNonStops = db.Run(q);
  // With non-stops only, the early edge falls away and DEL 1 arriving 14:59 is listed; the late
  // edge holds, so DEL 4 at 18:01 is not.
  EXPECT_EQ(NonStops(onlyNonStops), (Strings{"DENVER<ATLANTA 1300-1459 DEL1", "DENVER<ATLANTA 1310-1500 DEL2",
                                             "DENVER<ATLANTA 1600-1800 DEL3"}));
  EXPECT_EQ(NonStops(db.Run(OneStop(q))),
            (Strings{"DENVER<ATLANTA 1310-1500 DEL2", "DENVER<ATLANTA 1600-1800 DEL3"}));
  // The latest arrival is taken from the flights that were accepted; the rejected 18:01 does not
  // count.
  EXPECT_EQ(onlyNonStops.latestNonStopArrival, 1800);
}

TEST(NonStop, MidnightRequestIsTheEndOfTheDay) {
  Fixture db(
      "DENVER,ATLANTA,,22:59,23:50,DEL,1,M80,\n"
      "DENVER,ATLANTA,,23:00,23:55,DEL,2,M80,\n");
  // 12A counts as 2400, so the window opens at 2300 and the 22:59 departure is too early. Counted
  // as 0 instead, the request would lie before both flights.
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "12A"))),
            (Strings{"DENVER<ATLANTA 2300-2355 DEL2"}));
  // Times are plain hour-and-minute numbers. Twelve is the special hour: 12A becomes 2400 and 12P
  // stays 1200, while other P hours gain 1200, as 11P gives 2300. The blank in "1A " is padding.
  EXPECT_EQ(RequestedTime("12A"), 2400);
  EXPECT_EQ(RequestedTime("12P"), 1200);
  EXPECT_EQ(RequestedTime("1A "), 100);
  EXPECT_EQ(RequestedTime("11P"), 2300);
}

TEST(NonStop, MidnightDepartureAndDeletedRecordsAreSkipped) {
  // DEL 2 has nothing but zero times, which is how a deleted record looks. DEL 1 has a zero
  // departure but a real arrival, so the two time types treat it differently.
  Fixture db(
      "DENVER,ATLANTA,,00:00,01:00,DEL,1,M80,\n"
      "DENVER,ATLANTA,,00:00,00:00,DEL,2,M80,\n"
      "DENVER,ATLANTA,,00:01,01:30,DEL,3,M80,\n");
  // One hour before 1A is 0:00, so DEL 1 would be inside the window by its time alone; a departure
  // of zero is skipped nevertheless, and 0:01 is the earliest that is listed.
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "1A"))),
            (Strings{"DENVER<ATLANTA 0001-0130 DEL3"}));
  // Compared by arrival, the 0:00 departure is a flight like any other.
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "1A", "MONDAY", TimeType::kArrival))),
            (Strings{"DENVER<ATLANTA 0000-0100 DEL1", "DENVER<ATLANTA 0001-0130 DEL3"}));
}

TEST(NonStop, OperatingDays) {
  // X7 means every day but day 7, 7 means day 7 alone, and an empty field means daily. Day 7 is
  // Sunday, so DEL 1 and DEL 2 exclude each other and DEL 3 appears in both searches.
  Fixture db(
      "DENVER,ATLANTA,X7,08:00,09:00,DEL,1,M80,\n"
      "DENVER,ATLANTA,7,08:10,09:10,DEL,2,M80,\n"
      "DENVER,ATLANTA,,08:20,09:20,DEL,3,M80,\n");
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "8A", "SUNDAY"))),
            (Strings{"DENVER<ATLANTA 0810-0910 DEL2", "DENVER<ATLANTA 0820-0920 DEL3"}));
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "8A", "SATURDAY"))),
            (Strings{"DENVER<ATLANTA 0800-0900 DEL1", "DENVER<ATLANTA 0820-0920 DEL3"}));
}

TEST(NonStop, AllCityAsToSearchesEachAirportUnderItsOwnSymbol) {
  Fixture db(
      "CHICAGO-MIDWAY,DENVER,,08:00,11:00,SWA,7,733,\n"
      "CHICAGO-OHARE,DENVER,,09:00,12:00,UAL,8,D10,\n"
      "CHICAGO-OHARE,ATLANTA,,09:00,10:00,DEL,9,M80,\n");
  const SearchOutcome o = db.Run(MakeQuery("CHICAGO-ALL", "DENVER", "8A"));
  // The order is that of the airports searched, not of the times: OHARE comes first although its
  // flight leaves an hour after MIDWAY's.
  EXPECT_EQ(NonStops(o),
            (Strings{"CHICAGO-OHARE<DENVER 0900-1200 UAL8", "CHICAGO-MIDWAY<DENVER 0800-1100 SWA7"}));
  EXPECT_EQ(o.sideMarker, SideMarker::kTo);
  ASSERT_TRUE(o.enteredTo.has_value());
  // The entry as typed, CHICAGO-ALL with symbol 31, is kept apart because the search overwrites
  // the TO field with each airport in turn.
  EXPECT_EQ(o.enteredTo->index, 31);
  EXPECT_EQ(o.to.index, 30);  // the last airport searched stays in the form
}

TEST(NonStop, AllCityAsFromLooksForEveryMemberInItsForm) {
  Fixture db(
      "DENVER,LOS ANGELES-LAX,,08:00,11:00,UAL,1,D10,\n"
      "DENVER,BURBANK,,08:30,11:30,UAL,2,D10,\n"
      "DENVER,LONG BEACH,,09:00,12:00,UAL,3,D10,\n"
      "DENVER,SAN DIEGO,,09:00,12:00,UAL,4,D10,\n");
  const SearchOutcome o = db.Run(MakeQuery("DENVER", "LOS ANGELES-ALL", "8A"));
  // The rows name BURBANK and LONG BEACH, yet the results show them in their LOS ANGELES form,
  // since a FROM airport is looked for under its metropolitan symbol. SAN DIEGO is no member and
  // stays out.
  EXPECT_EQ(NonStops(o),
            (Strings{"DENVER<LOS ANGELES-LAX 0800-1100 UAL1", "DENVER<LOS ANGELES-BUR 0830-1130 UAL2",
                     "DENVER<LOS ANGELES-LGB 0900-1200 UAL3"}));
  EXPECT_EQ(o.sideMarker, SideMarker::kFrom);
  EXPECT_FALSE(o.results.nonStopNone);
}

TEST(NonStop, TwinAirports) {
  Fixture db(
      "BURBANK,DENVER,,08:00,09:00,UAL,1,D10,\n"
      "DENVER,BURBANK,,10:00,13:00,UAL,2,D10,\n");
  // TO under the metropolitan name: the own file, the own symbol.
  const SearchOutcome to = db.Run(MakeQuery("LOS ANGELES-BUR", "DENVER", "8A"));
  EXPECT_EQ(NonStops(to), (Strings{"BURBANK<DENVER 0800-0900 UAL1"}));
  // The same airport has two symbols, 19 for BURBANK and 97 for LOS ANGELES-BUR. On the TO side 97
  // is turned into 19, and the entered one is kept in enteredTo.
  EXPECT_EQ(to.to.index, 19);
  EXPECT_EQ(testing::Trimmed(to.to.text), "BURBANK");
  ASSERT_TRUE(to.enteredTo.has_value());
  EXPECT_EQ(to.enteredTo->index, 97);
  // FROM under the own name is looked for as the metropolitan origin.
  const SearchOutcome from = db.Run(MakeQuery("DENVER", "BURBANK", "10A"));
  EXPECT_EQ(NonStops(from), (Strings{"DENVER<LOS ANGELES-BUR 1000-1300 UAL2"}));
  // On the FROM side the exchange goes the other way, from 19 to 97. Mixing up the two directions
  // would search for a symbol that the records do not hold.
  EXPECT_EQ(from.from.index, 97);
  ASSERT_TRUE(from.enteredFrom.has_value());
  EXPECT_EQ(from.enteredFrom->index, 19);
}

TEST(NonStop, NoneFlagComesFromTheCityPairsAlone) {
  Fixture db(
      "DENVER,ATLANTA,,18:00,19:00,DEL,1,M80,\n"
      "ATLANTA,BOSTON,,08:00,10:00,DEL,2,M80,\n");
  const SearchOutcome outOfWindow = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")));
  EXPECT_TRUE(outOfWindow.results.nonStops.empty());
  // The 18:00 flight lies outside the window of 0700 to 1000, but the pair is served, so an empty
  // list alone does not set the flag.
  EXPECT_FALSE(outOfWindow.results.nonStopNone);
  EXPECT_TRUE(db.Run(MakeQuery("DENVER", "BOSTON", "8A")).results.nonStopNone);
  // A TO airport without a city-pair record contributes nothing.
  EXPECT_TRUE(db.Run(MakeQuery("YUMA", "ATLANTA", "8A")).results.nonStopNone);
}

// A group met twice, or a group of an origin the city-pair list does not
// name, is a damaged file: refused, not answered from.
TEST(NonStop, AGroupMetTwiceOrUnlistedIsRefused) {
  Fixture db(
      "DENVER,CHICAGO-OHARE,,08:00,09:00,UAL,1,D10,\n"
      "DENVER,CHICAGO-MIDWAY,,08:00,09:00,SWA,2,733,\n"
      "DENVER,ATLANTA,,08:00,09:00,DEL,3,M80,\n");
  // Built as ATLANTA, OHARE, MIDWAY; edited to OHARE, MIDWAY, OHARE.
  db.EditRecord("DENVER", 1, [](data::FlightRecord& r) { r.origin = 29; });
  db.EditRecord("DENVER", 2, [](data::FlightRecord& r) { r.origin = 30; });
  db.EditRecord("DENVER", 3, [](data::FlightRecord& r) { r.origin = 29; });
  const SearchOutcome twice = db.Run(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"));
  EXPECT_EQ(twice.kind, SearchOutcome::Kind::kUnreadable);
  EXPECT_EQ(twice.damage,
            "record 3: origin CHICAGO-OHARE after CHICAGO-MIDWAY (records are grouped by origin in ascending "
            "order)");
  db.EditRecord("DENVER", 2, [](data::FlightRecord& r) { r.origin = 43; });
  const SearchOutcome unlisted = db.Run(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"));
  EXPECT_EQ(unlisted.kind, SearchOutcome::Kind::kUnreadable);
  EXPECT_TRUE(NonStops(unlisted).empty());
}

TEST(NonStop, ArrivalTimesAreSorted) {
  Fixture db(
      "DENVER,ATLANTA,,12:00,14:05,DEL,1,M80,\n"
      "DENVER,ATLANTA,,12:10,09:30,DEL,2,M80,\n"
      "DENVER,ATLANTA,,12:20,12:00,DEL,3,M80,\n");
  const Query q = MakeQuery("DENVER", "ATLANTA", "5P", "MONDAY", TimeType::kArrival);
  // Arrivals are sorted as plain numbers: 0930, 1200, 1405. DEL 2 arrives "before" it departs and
  // still sorts first, with no day added.
  EXPECT_EQ(NonStops(db.Run(q)), (Strings{"DENVER<ATLANTA 1210-0930 DEL2", "DENVER<ATLANTA 1220-1200 DEL3",
                                          "DENVER<ATLANTA 1200-1405 DEL1"}));
  // Departure times keep the file's order.
  EXPECT_EQ(NonStops(db.Run(MakeQuery("DENVER", "ATLANTA", "9A"))),
            (Strings{"DENVER<ATLANTA 1200-1405 DEL1", "DENVER<ATLANTA 1210-0930 DEL2",
                     "DENVER<ATLANTA 1220-1200 DEL3"}));
}

TEST(NonStop, MileageIsShownFirstAndTheDayWrittenInFull) {
  Fixture db(kDenverFromAtlanta);
  db.SetMiles("DENVER", "ATLANTA", 1199);
  const SearchOutcome o = db.Run(MakeQuery("DENVER", "ATLANTA", "8A", "MON"));
  // The mileage is reported through the progress object exactly once, besides being returned in
  // the outcome.
  EXPECT_EQ(db.progress.mileage, (std::vector<int>{1199}));
  EXPECT_EQ(o.miles, 1199);
  // The abbreviation MON is completed and padded with blanks to nine characters.
  EXPECT_EQ(o.travelDay, "MONDAY   ");
}

}  // namespace
}  // namespace tq::search
