// The one-stop search on small databases: minimum connecting times by
// airline and flight number, the options, the late limit, midnight, short
// and next alternatives for both time types, the connecting cities chosen by
// mileage, preference, avoidance and the metropolitan rule, widening, twin
// airports as connecting cities, the none flag and Escape.
#include "search/one_stop.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tq::search {
namespace {

using testing::Connections;
using testing::Fixture;
using testing::MakeQuery;
using testing::OneStop;
using Strings = std::vector<std::string>;

// ATLANTA to DENVER through DALLAS-INT, 1000 miles direct, 1100 through.
void DallasMiles(Fixture& db) {
  // The first mileage limit for 1000 direct miles is 1200, so 1100 through DALLAS-INT is accepted
  // in the first pass and tests that use these miles need no widening.
  db.SetMiles("DENVER", "ATLANTA", 1000);
  db.SetMiles("DENVER", "DALLAS-INT", 500);
  db.SetMiles("DALLAS-INT", "ATLANTA", 600);
}

Query Options(Query q, bool planeChange, bool interline) {
  // The options are set after this call so that the values given here stand, whatever the helper
  // filled in.
  q = OneStop(q);
  q.planeChange = planeChange;
  q.interline = interline;
  // The minutes follow the interline option: 45 when a change of airline is allowed, otherwise 30.
  // The 15 minutes for a connection under the same flight number do not come from here.
  q.connectMinutes = interline ? 45 : 30;
  return q;
}

// A second leg, the two options under which it is offered, and whether it may follow the fixed
// first leg.
struct ConnectCase {
  const char* secondLeg;  // DENVER from DALLAS-INT, after a DEL 100 arriving 10:00
  bool planeChange, interline;
  bool connects;
};

TEST(OneStop, MinimumConnectingTimeByAirlineAndFlightNumber) {
  // The first leg arrives at 10:00. The same flight number needs 15 minutes, another flight of the
  // same airline 30, another airline 45; each limit is tried at the exact minute and one minute
  // below. Without plane change even two hours do not join DEL 100 to DEL 200, and without
  // interline they do not join it to AAL 300.
  const ConnectCase cases[] = {
      {"10:15,12:00,DEL,100", true, true, true},    {"10:14,12:00,DEL,100", true, true, false},
      {"10:30,12:00,DEL,200", true, true, true},    {"10:29,12:00,DEL,200", true, true, false},
      {"10:45,12:00,AAL,300", true, true, true},    {"10:44,12:00,AAL,300", true, true, false},
      {"10:15,12:00,DEL,100", false, false, true},  {"12:00,13:00,DEL,200", false, false, false},
      {"12:00,13:00,AAL,300", false, false, false}, {"10:30,12:00,DEL,200", true, false, true},
      {"10:29,12:00,DEL,200", true, false, false},  {"12:00,13:00,AAL,300", true, false, false},
  };
  for (const ConnectCase& c : cases) {
    // The case's text is spliced in between the city pair and the aircraft, so it must hold
    // departure, arrival, airline and flight number.
    Fixture db(std::string("DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n") + "DENVER,DALLAS-INT,," +
               c.secondLeg + ",M80,\n");
    DallasMiles(db);
    const auto found =
        Connections(db.Run(Options(MakeQuery("DENVER", "ATLANTA", "8A"), c.planeChange, c.interline)));
    EXPECT_EQ(found.size(), c.connects ? 1u : 0u)
        << c.secondLeg << " plane change " << c.planeChange << " interline " << c.interline;
  }
}

TEST(OneStop, ShortAndNextAlternativesWithDepartureTimes) {
  // Arriving at 10:00 and changing to AAL needs 45 minutes, so the earliest possible departure is
  // 10:45. AAL 1 and AAL 2 are too early and AAL 3 is the match.
  Fixture db(
      "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
      "DENVER,DALLAS-INT,,10:10,11:30,AAL,1,M80,\n"
      "DENVER,DALLAS-INT,,10:20,11:40,AAL,2,M80,\n"
      "DENVER,DALLAS-INT,,11:00,12:10,AAL,3,M80,\n"
      "DENVER,DALLAS-INT,,11:30,12:40,AAL,4,M80,\n"
      "DENVER,DALLAS-INT,,12:00,13:10,AAL,5,M80,\n");
  DallasMiles(db);
  // A deleted record and one of another day are no next alternative.
  db.EditRecord("DENVER", 4, [](data::FlightRecord& r) { r = data::Deleted(r); });
  db.EditRecord("DENVER", 5, [](data::FlightRecord& r) { r.frequency = data::FrequencyIndexByText("7"); });
  // A connection is written as second leg, first leg, short alternative, next alternative, with
  // "-" for none. Of the two departures that are too early, the later one, 10:20, is the short
  // alternative; after 11:00 nothing usable is left.
  EXPECT_EQ(Connections(db.Run(Options(MakeQuery("DENVER", "ATLANTA", "8A"), true, true))),
            (Strings{"DENVER<DALLAS-INT 1100-1210 AAL3 | DALLAS-INT<ATLANTA 0800-1000 DEL100 | "
                     "DENVER<DALLAS-INT 1020-1140 AAL2 | -"}));
}

TEST(OneStop, AlternativesWithArrivalTimes) {
  Fixture db(
      "DALLAS-INT,ATLANTA,,11:00,12:00,DEL,1,M80,\n"
      "DALLAS-INT,ATLANTA,,12:00,13:30,DEL,2,M80,\n"
      "DALLAS-INT,ATLANTA,,12:30,14:00,DEL,3,M80,\n"
      "DENVER,DALLAS-INT,,14:30,17:00,AAL,9,M80,\n"
      "DENVER,DALLAS-INT,,19:00,21:00,AAL,8,M80,\n");
  DallasMiles(db);
  // Read from the end: 14:00 arrives 30 minutes before, under the 45 needed
  // for another airline (the short alternative); 13:30 is the match.
  const Query q = Options(MakeQuery("DENVER", "ATLANTA", "5P", "MONDAY", TimeType::kArrival), true, true);
  // Here the second leg is fixed first. It leaves at 14:30, so the first leg must arrive by 13:45.
  // The short alternative is therefore a first leg, while the next alternative is a later second
  // leg, listed although its 21:00 arrival lies beyond the window's end at 18:00.
  EXPECT_EQ(Connections(db.Run(q)),
            (Strings{"DENVER<DALLAS-INT 1430-1700 AAL9 | DALLAS-INT<ATLANTA 1200-1330 DEL2 | "
                     "DALLAS-INT<ATLANTA 1230-1400 DEL3 | DENVER<DALLAS-INT 1900-2100 AAL8"}));
}

TEST(OneStop, WithArrivalTimesAFirstLegExactlyTheConnectingTimeBeforeIsMatchAndShortAlternative) {
  Fixture db(
      "DALLAS-INT,ATLANTA,,12:00,13:45,DEL,1,M80,\n"
      "DENVER,DALLAS-INT,,14:30,17:00,AAL,9,M80,\n");
  DallasMiles(db);
  const Query q = Options(MakeQuery("DENVER", "ATLANTA", "5P", "MONDAY", TimeType::kArrival), true, true);
  // 14:30 less 45 minutes is 13:45, exactly the arrival of DEL 1. It satisfies the limit and also
  // counts as the short alternative, so the same flight appears twice.
  EXPECT_EQ(Connections(db.Run(q)),
            (Strings{"DENVER<DALLAS-INT 1430-1700 AAL9 | DALLAS-INT<ATLANTA 1200-1345 DEL1 | "
                     "DALLAS-INT<ATLANTA 1200-1345 DEL1 | -"}));
}

TEST(OneStop, LateConnectionsAfterTheLatestNonStop) {
  // The non-stop arrives at 14:00, which puts the late limit one hour later at 15:00. AAL 1 misses
  // it by a minute and AAL 2 meets it exactly.
  const char* const rows =
      "DENVER,ATLANTA,,09:00,14:00,DEL,7,M80,\n"
      "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
      "DENVER,DALLAS-INT,,11:00,15:01,AAL,1,M80,\n"
      "DENVER,DALLAS-INT,,11:30,15:00,AAL,2,M80,\n";
  Fixture db(rows);
  DallasMiles(db);
  Query q = Options(MakeQuery("DENVER", "ATLANTA", "8A"), true, true);
  // AAL 1 leaves first and leaves enough time to connect, but its arrival rules it out and the
  // scan goes on to AAL 2. It is not offered as a short alternative either.
  EXPECT_EQ(Connections(db.Run(q)),
            (Strings{"DENVER<DALLAS-INT 1130-1500 AAL2 | DALLAS-INT<ATLANTA 0800-1000 DEL100 | "
                     "- | -"}));
  q.lateConnections = true;
  // With late connections allowed the limit is gone: AAL 1 becomes the match and AAL 2 moves to
  // the next alternative.
  EXPECT_EQ(Connections(db.Run(q)),
            (Strings{"DENVER<DALLAS-INT 1100-1501 AAL1 | DALLAS-INT<ATLANTA 0800-1000 DEL100 | "
                     "- | DENVER<DALLAS-INT 1130-1500 AAL2"}));
}

TEST(OneStop, TimesDoNotWrapPastMidnightAndOvernightArrivalsCountAfterIt) {
  {
    // The first leg arrives at 23:30 and the same flight number needs 15 minutes, giving 2345. The
    // departure at 00:20 is the number 20, which is below that, so no connection is made across
    // midnight.
    Fixture db(
        "DALLAS-INT,ATLANTA,,21:00,23:30,DEL,100,M80,\n"
        "DENVER,DALLAS-INT,,00:20,01:30,DEL,100,M80,\n");
    DallasMiles(db);
    EXPECT_TRUE(Connections(db.Run(Options(MakeQuery("DENVER", "ATLANTA", "10P"), true, true))).empty());
  }
  // A 22:00 departure arriving 1:00 arrives at 25:00: past the late limit
  // of a non-stop arriving 23:50 (0:50 + 24 h), inside that of one arriving 0:30.
  for (const auto& [nonStopArrival, connects] : {std::pair{"23:50", false}, std::pair{"00:30", true}}) {
    // The window for 8P opens at 1900, so both the non-stop and the first leg are inside it and
    // only the non-stop's arrival differs between the two runs.
    Fixture db(std::string("DENVER,ATLANTA,,19:30,") + nonStopArrival +
               ",DEL,7,M80,\n"
               "DALLAS-INT,ATLANTA,,19:00,21:00,DEL,100,M80,\n"
               "DENVER,DALLAS-INT,,22:00,01:00,AAL,1,M80,\n");
    DallasMiles(db);
    EXPECT_EQ(Connections(db.Run(Options(MakeQuery("DENVER", "ATLANTA", "8P"), true, true))).size(),
              connects ? 1u : 0u)
        << nonStopArrival;
  }
}

TEST(OneStop, MidnightRequestGivesALateLimitOf2500) {
  // The only non-stop arrives at 0:00, so the late limit starts from the
  // requested time, 2400: 25:00 at the latest.
  Fixture db(
      "DENVER,ATLANTA,,23:10,00:00,DEL,7,M80,\n"
      "DALLAS-INT,ATLANTA,,23:00,23:10,DEL,100,M80,\n"
      "DENVER,DALLAS-INT,,23:40,01:01,DEL,200,M80,\n"
      "DENVER,DALLAS-INT,,23:50,00:59,DEL,201,M80,\n");
  DallasMiles(db);
  const SearchOutcome o = db.Run(Options(MakeQuery("DENVER", "ATLANTA", "12A"), true, false));
  EXPECT_EQ(o.results.nonStops.size(), 1u);
  // DEL 200 leaves at 23:40, exactly the 30 minutes after 23:10 that are needed, so its arrival
  // alone rejects it: 1:01 counts as 25:01. DEL 201 at 0:59 counts as 24:59 and is accepted.
  EXPECT_EQ(Connections(o),
            (Strings{"DENVER<DALLAS-INT 2350-0059 DEL201 | DALLAS-INT<ATLANTA 2300-2310 DEL100 | - | -"}));
}

TEST(OneStop, TimeAdjust) {
  // Departure adds the minutes and arrival subtracts them, carrying at 60. The hour is left to run
  // past 24, as in 2350 plus 30 giving 2420, so that later times keep comparing as larger.
  EXPECT_EQ(TimeAdjust(2350, 30, TimeType::kDeparture), 2420);
  EXPECT_EQ(TimeAdjust(1000, 45, TimeType::kDeparture), 1045);
  // The carry: 20 plus 45 is 65 minutes, which becomes one hour and 5 minutes.
  EXPECT_EQ(TimeAdjust(1020, 45, TimeType::kDeparture), 1105);
  // Subtracting borrows an hour: 1000 less 30 minutes is 930, not 970.
  EXPECT_EQ(TimeAdjust(1000, 30, TimeType::kArrival), 930);
  EXPECT_EQ(TimeAdjust(1045, 15, TimeType::kArrival), 1030);
  EXPECT_EQ(TimeAdjust(1400, 60, TimeType::kDeparture), 1500);
  EXPECT_EQ(TimeAdjust(1430, 60, TimeType::kArrival), 1330);
}

// Two connecting cities: DALLAS-INT on the route, HONOLULU far off it.
const char* const kTwoRoutes =
    "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
    "DENVER,DALLAS-INT,,11:00,12:00,DEL,100,M80,\n"
    "HONOLULU,ATLANTA,,08:00,10:00,DEL,200,M80,\n"
    "DENVER,HONOLULU,,11:00,18:00,DEL,200,M80,\n"
    "DENVER,ATLANTA,,18:00,20:00,DEL,300,M80,\n";

TEST(OneStop, ThePreferredCityAloneIsTriedWhereverItLies) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  Query q = OneStop(MakeQuery("DENVER", "ATLANTA", "8A"));
  q.preferredCities[0] = testing::City("HONOLULU");
  const SearchOutcome o = db.Run(q);
  // The progress object records the name of each connecting city tried. DALLAS-INT is missing
  // although it is on the route, since a preference replaces the choice by mileage.
  EXPECT_EQ(db.progress.through, (Strings{"HONOLULU"}));
  EXPECT_EQ(Connections(o).size(), 1u);
  // Without the preference HONOLULU lies beyond the limit, and ATLANTA,
  // the FROM city, is never a connecting city.
  db.progress.through.clear();
  // The recorded names add up over the runs of one fixture, which is why they are cleared before
  // this second search.
  db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")));
  EXPECT_EQ(db.progress.through, (Strings{"DALLAS-INT"}));
}

TEST(OneStop, APreferredCityWithoutConnectionsIsNotWidened) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  // The window for 3P opens at 1400, after both first legs have left at 8:00, so HONOLULU is tried
  // but yields nothing.
  Query q = OneStop(MakeQuery("DENVER", "ATLANTA", "3P"));
  q.preferredCities[0] = testing::City("HONOLULU");
  const SearchOutcome o = db.Run(q);
  EXPECT_TRUE(o.results.connections.empty());
  // A single entry shows that the pass was not repeated. Without a preference, an empty result
  // would lead to further passes.
  EXPECT_EQ(db.progress.through, (Strings{"HONOLULU"}));
  // The legs exist and only their times fail, so the none flag stays off.
  EXPECT_FALSE(o.results.connectionNone);
}

TEST(OneStop, AvoidedCitiesAndAirlines) {
  Fixture db(
      "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
      "DENVER,DALLAS-INT,,11:00,12:00,AAL,1,M80,\n"
      "DENVER,DALLAS-INT,,11:30,12:30,UAL,2,M80,\n");
  DallasMiles(db);
  Query q = Options(MakeQuery("DENVER", "ATLANTA", "8A"), true, true);
  // The second slot is filled and the first left empty: an empty slot must not end the list of
  // avoided airlines.
  q.avoidedAirlines[1] = testing::Airline("AAL");
  // AAL 1 would have been the match. Avoided, it also disappears from the alternatives.
  EXPECT_EQ(Connections(db.Run(q)),
            (Strings{"DENVER<DALLAS-INT 1130-1230 UAL2 | DALLAS-INT<ATLANTA 0800-1000 DEL100 | - | -"}));
  // DEL flies the first leg, so avoiding it removes the connection even though UAL 2 is still
  // allowed: both legs are checked.
  q.avoidedAirlines[2] = testing::Airline("DEL");
  EXPECT_TRUE(Connections(db.Run(q)).empty());
  // The airlines are cleared so that the next result depends on the avoided city alone.
  q.avoidedAirlines = {};
  // The -ALL entry covers the member airport DALLAS-INT. As that is the only connecting city, the
  // none flag is set.
  q.avoidedCities[0] = testing::City("DALLAS-ALL");
  const SearchOutcome avoided = db.Run(q);
  EXPECT_TRUE(avoided.results.connections.empty());
  EXPECT_TRUE(avoided.results.connectionNone);
}

TEST(OneStop, NeighbourAirportsOfAMetroAreaAreNotCombined) {
  // By time this would connect: SWA 1 arrives at 8:30 and SWA 2 leaves at 10:00, far more than the
  // 30 minutes needed. Only the rule about the shared metropolitan area keeps MIDWAY out.
  Fixture db(
      "CHICAGO-MIDWAY,CHICAGO-OHARE,,08:00,08:30,SWA,1,733,\n"
      "DENVER,CHICAGO-MIDWAY,,10:00,11:30,SWA,2,733,\n"
      "DENVER,CHICAGO-OHARE,,18:00,20:00,UAL,3,D10,\n");
  const Query q = Options(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"), true, true);
  EXPECT_TRUE(db.Run(q).results.connectionNone);
  // The neighbour airport is dropped before it is tried, so it is not reported as a connecting
  // city.
  EXPECT_TRUE(db.progress.through.empty());
  Query preferred = q;
  preferred.preferredCities[0] = testing::City("CHICAGO-MIDWAY");
  // Naming the neighbour airport as the preferred city overrides the rule.
  EXPECT_EQ(Connections(db.Run(preferred)).size(), 1u);
}

TEST(OneStop, WideningRunsThePassAgainWithAWiderLimit) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  db.SetMiles("DENVER", "DALLAS-INT", 640);  // 1240 through DALLAS-INT, over the limit of 1200
  SearchOutcome o = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")));
  // DALLAS-INT is over the limit in the first pass and within the 1250 of the second, so it is
  // reported once.
  EXPECT_EQ(db.progress.through, (Strings{"DALLAS-INT"}));
  EXPECT_EQ(Connections(o).size(), 1u);
  // Without connections the cities found count once per pass: DALLAS-INT in
  // three passes, then no widening.
  db.progress.through.clear();
  o = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "4P")));
  // The tries fall in the passes with limits 1250, 1300 and 1350. A fourth widening to 1400 would
  // still be allowed by the mileage rule; it is the count of cities found that ends the search.
  EXPECT_EQ(db.progress.through, (Strings{"DALLAS-INT", "DALLAS-INT", "DALLAS-INT"}));
}

struct WideningCase {
  int direct;   // DENVER to ATLANTA
  int through;  // through DALLAS-INT
  bool found;
};

// Widening stops after four widenings above 500 miles, and not before the
// bands run out at 500 miles or less.
TEST(OneStop, AtMostFourWideningsAboveFiveHundredMiles) {
  // The through mileage may equal the limit: 1400 is found and 1401 is not. For 500 direct miles,
  // eight widenings reach only 960, so the ninth, to 1010, is needed for 1000. For 400 miles the
  // steps of 100 after 1498 reach 2098, which covers 2000.
  const WideningCase cases[] = {
      {1000, 1400, true},                      // 1200 + 4 x 50
      {1000, 1401, false},                     // would need a fifth widening
      {501, 751, true},                        // 551 + 4 x 50
      {501, 752, false},   {500, 1000, true},  // 560 + 9 x 50
      {400, 2000, true},                       // 448, by 50 up to 1498, by 100 on
  };
  for (const WideningCase& c : cases) {
    Fixture db(
        "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
        "DENVER,DALLAS-INT,,11:00,12:00,DEL,100,M80,\n");
    db.SetMiles("DENVER", "ATLANTA", c.direct);
    db.SetMiles("DENVER", "DALLAS-INT", c.through / 2);
    // The second part is the remainder, not another half, so that odd totals stay exact: 1401 is
    // split into 700 and 701.
    db.SetMiles("DALLAS-INT", "ATLANTA", c.through - c.through / 2);
    const SearchOutcome o = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")));
    EXPECT_EQ(Connections(o).size(), c.found ? 1u : 0u) << c.direct << " miles, " << c.through << " through";
    // No entry in the failing cases means that the city did not come within the limit, not that
    // its flights failed to connect.
    EXPECT_EQ(db.progress.through.size(), c.found ? 1u : 0u) << c.direct << " miles, " << c.through;
  }
}

TEST(OneStop, TwinAirportAsConnectingCity) {
  Fixture db(
      "BURBANK,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
      "DENVER,BURBANK,,11:00,14:00,DEL,100,M80,\n");
  db.SetMiles("DENVER", "ATLANTA", 1000);
  // The mileage is stored under the metropolitan name while the flight rows use BURBANK, so
  // finding the connection takes both symbols of the airport.
  db.SetMiles("DENVER", "LOS ANGELES-BUR", 500);
  db.SetMiles("LOS ANGELES-BUR", "ATLANTA", 600);
  const Strings expected{
      "DENVER<LOS ANGELES-BUR 1100-1400 DEL100 | LOS ANGELES-BUR<ATLANTA 0800-1000 DEL100 | - | -"};
  EXPECT_EQ(Connections(db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")))), expected);
  // This is checked before the arrival search below, which would add to the same list. The name
  // reported is BURBANK although the legs are printed as LOS ANGELES-BUR.
  EXPECT_EQ(db.progress.through, (Strings{"BURBANK"}));
  EXPECT_EQ(Connections(db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "2P", "MONDAY", TimeType::kArrival)))),
            expected);
}

TEST(OneStop, ATwinToIsSearchedUnderItsOwnName) {
  Fixture db(
      "DALLAS-INT,ATLANTA,,08:00,10:00,DEL,100,M80,\n"
      "BURBANK,DALLAS-INT,,11:00,12:00,DEL,100,M80,\n");
  db.SetMiles("LOS ANGELES-BUR", "ATLANTA", 1000);  // the entered cities' mileage
  // For a TO airport the legs are looked up under its own name, so this mileage is stored under
  // BURBANK, unlike the direct mileage above.
  db.SetMiles("BURBANK", "DALLAS-INT", 500);
  db.SetMiles("DALLAS-INT", "ATLANTA", 600);
  const SearchOutcome o = db.Run(OneStop(MakeQuery("LOS ANGELES-BUR", "ATLANTA", "8A")));
  EXPECT_EQ(o.miles, 1000);
  EXPECT_EQ(Connections(o),
            (Strings{"BURBANK<DALLAS-INT 1100-1200 DEL100 | DALLAS-INT<ATLANTA 0800-1000 DEL100 | - | -"}));
}

TEST(OneStop, TwentyConnectionsAreAllReturned) {
  std::string rows = "DENVER,DALLAS-INT,,15:00,16:00,AAL,1,M80,\n";
  for (int i = 0; i < 20; ++i) {
    // Adding 100 and cutting the first digit keeps a leading zero: i = 1 gives 105 and "05", i =
    // 13 gives 115 and "15".
    const std::string minute = std::to_string(100 + 5 * (i % 10)).substr(1);
    // The hour is 7 for the first ten flights and 8 for the rest, so departures run from 07:00 to
    // 08:45, all inside the window for 8A.
    rows += "DALLAS-INT,ATLANTA,,0" + std::to_string(7 + i / 10) + ":" + minute + ",09:00,DEL," +
            std::to_string(100 + i) + ",M80,\n";
  }
  Fixture db(rows);
  DallasMiles(db);
  // All twenty first legs arrive at 9:00 and share the one AAL departure at 15:00, so one second
  // leg may serve many connections.
  EXPECT_EQ(Connections(db.Run(Options(MakeQuery("DENVER", "ATLANTA", "8A"), true, true))).size(), 20u);
}

TEST(OneStop, NoneFlagFollowsTheLegScan) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  const SearchOutcome late = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "11P")));
  EXPECT_TRUE(late.results.connections.empty());
  // At 11P no first leg falls into the window, but legs for the pair exist, so the flag stays off.
  // BOSTON has no flights at all and sets it.
  EXPECT_FALSE(late.results.connectionNone);
  EXPECT_TRUE(db.Run(OneStop(MakeQuery("DENVER", "BOSTON", "8A"))).results.connectionNone);
}

TEST(OneStop, EscapeAbandonsTheSearch) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  // A separate progress object is passed to this run in place of the fixture's own, so that Escape
  // affects this search alone.
  testing::RecordingProgress escape;
  escape.escapeAfter = 0;
  const SearchOutcome o = db.Run(OneStop(MakeQuery("DENVER", "ATLANTA", "8A")), escape);
  EXPECT_EQ(o.kind, SearchOutcome::Kind::kAbandoned);
  EXPECT_TRUE(o.results.nonStops.empty());
  EXPECT_TRUE(o.results.connections.empty());
  // The search ends before a connecting city is reported.
  EXPECT_TRUE(escape.through.empty());
}

// Files spelled otherwise than the names the search asks for (a database
// copied from a system that writes names in capitals) are found all the
// same, and nothing is created beside them.
TEST(OneStop, FilesSpelledInCapitalsGiveTheSameResults) {
  Fixture db(kTwoRoutes);
  DallasMiles(db);
  const Query departures = OneStop(MakeQuery("DENVER", "ATLANTA", "8A"));
  Query arrivals = departures;
  arrivals.timeType = TimeType::kArrival;
  // The time field is three characters wide, hence the blank after 5P.
  arrivals.travelTime = "5P ";
  const SearchOutcome before = db.Run(departures);
  const SearchOutcome beforeArrivals = db.Run(arrivals);
  // Without this check the departure comparison below could pass with two empty lists.
  ASSERT_FALSE(before.results.connections.empty());
  // The paths are collected before anything is renamed, because whether a directory iterator sees
  // entries changed during the walk is unspecified.
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(db.Path(""))) {
    names.push_back(entry.path());
  }
  for (const auto& path : names) {
    std::string upper = path.filename().string();
    for (char& c : upper) {
      // The cast to unsigned char is needed because toupper is undefined for negative values other
      // than EOF.
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::filesystem::rename(path, path.parent_path() / upper);
  }
  const SearchOutcome after = db.Run(departures);
  EXPECT_EQ(after.miles, before.miles);
  EXPECT_EQ(after.results.nonStops, before.results.nonStops);
  EXPECT_EQ(after.results.connections, before.results.connections);
  EXPECT_EQ(db.Run(arrivals).results.connections, beforeArrivals.results.connections);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(db.Path(""))) {
    ++files;
  }
  // An unchanged number of files shows that the searches did not create a second file under the
  // spelling they ask for.
  EXPECT_EQ(files, names.size());
}

}  // namespace
}  // namespace tq::search
