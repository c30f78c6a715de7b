// Showing the last results again (which values count, twins as either name,
// a modified flight file), the day and time of a query, and the mileage
// limits with their widening bands.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "search/mileage_limit.h"

namespace tq::search {
namespace {

using testing::Fixture;
using testing::MakeQuery;
using testing::OneStop;

TEST(Reuse, OnlyTheNamedValuesCount) {
  const Query base = OneStop(MakeQuery("DENVER", "ATLANTA", "8A"));
  const QueryCopy last = CopyOfQuery(base);
  struct Case {
    const char* what;
    void (*change)(Query&);
    bool same;
  };
  const Case cases[] = {
      {"nothing", [](Query&) {}, true},
      {"preferred airline", [](Query& q) { q.preferredAirlines[0] = testing::Airline("UAL"); }, true},
      {"alternatives", [](Query& q) { q.alternatives = true; }, true},
      {"time", [](Query& q) { q.travelTime = "9A "; }, false},
      {"day", [](Query& q) { q.travelDay = "TUESDAY  "; }, false},
      {"time type", [](Query& q) { q.timeType = TimeType::kArrival; }, false},
      {"non-stop only", [](Query& q) { q.nonStopOnly = true; }, false},
      {"plane change", [](Query& q) { q.planeChange = true; }, false},
      {"interline", [](Query& q) { q.interline = true; }, false},
      {"late", [](Query& q) { q.lateConnections = true; }, false},
      {"avoided airline", [](Query& q) { q.avoidedAirlines[2] = testing::Airline("UAL"); }, false},
      {"preferred city", [](Query& q) { q.preferredCities[1] = testing::City("BOSTON"); }, false},
      {"avoided city", [](Query& q) { q.avoidedCities[0] = testing::City("BOSTON"); }, false},
      {"to", [](Query& q) { q.to = testing::City("BOSTON"); }, false},
      {"from", [](Query& q) { q.from = testing::City("BOSTON"); }, false},
  };
  for (const Case& c : cases) {
    Query q = base;
    c.change(q);
    EXPECT_EQ(SameAsLastQuery(q, last), c.same) << c.what;
  }
}

TEST(Reuse, ATwinIsTheSameUnderEitherName) {
  const QueryCopy last = CopyOfQuery(MakeQuery("BURBANK", "LOS ANGELES-ONT", "8A"));
  EXPECT_TRUE(SameAsLastQuery(MakeQuery("LOS ANGELES-BUR", "ONTARIO CA", "8A"), last));
  EXPECT_FALSE(SameAsLastQuery(MakeQuery("LOS ANGELES-LGB", "ONTARIO CA", "8A"), last));
}

TEST(Reuse, TheSearchShowsTheLastResultsUntilAFlightFileChanges) {
  Fixture db("DENVER,ATLANTA,,08:00,09:00,DEL,1,M80,\n");
  const Query q = MakeQuery("DENVER", "ATLANTA", "8A");
  const SearchOutcome first = db.Run(q);
  ASSERT_EQ(first.kind, SearchOutcome::Kind::kSearched);
  const LastSearch last{CopyOfQuery(WrittenBack(q, first)), first.results};
  // The file changes behind the guide's back: the same query shows the
  // last results, unless a flight was modified in the guide.
  db.EditRecord("DENVER", 1, [](data::FlightRecord& r) { r.departHour = 10; });
  const SearchOutcome again = db.Run(q, &last);
  EXPECT_EQ(again.kind, SearchOutcome::Kind::kReused);
  EXPECT_EQ(testing::NonStops(again), testing::NonStops(first));
  EXPECT_EQ(db.progress.mileage.size(), 2u);
  const SearchOutcome changed = db.Run(q, &last, true);
  EXPECT_EQ(changed.kind, SearchOutcome::Kind::kSearched);
  EXPECT_EQ(testing::NonStops(changed), (std::vector<std::string>{"DENVER<ATLANTA 1000-0900 DEL1"}));
}

TEST(Reuse, ATwinToEnteredUnderItsMetropolitanNameIsReused) {
  Fixture db("BURBANK,DENVER,,08:00,09:00,UAL,1,D10,\n");
  const Query q = MakeQuery("LOS ANGELES-BUR", "DENVER", "8A");
  const SearchOutcome first = db.Run(q);
  const LastSearch last{CopyOfQuery(WrittenBack(q, first)), first.results};
  EXPECT_EQ(testing::Trimmed(last.query.toCity), "BURBANK");
  EXPECT_EQ(db.Run(q, &last).kind, SearchOutcome::Kind::kReused);
}

TEST(QueryValues, DaysAndTimes) {
  EXPECT_EQ(NormalisedDay("MON"), "MONDAY   ");
  EXPECT_EQ(NormalisedDay("WEDNESDAY"), "WEDNESDAY");
  EXPECT_EQ(NormalisedDay("SUNDAY   "), "SUNDAY   ");
  EXPECT_EQ(NormalisedDay("SUNDAE"), std::nullopt);
  EXPECT_EQ(DayNumber("MONDAY"), 1);
  EXPECT_EQ(DayNumber("SUN"), 7);
  EXPECT_EQ(RequestedTime("9A "), 900);
  EXPECT_EQ(RequestedTime("1P"), 1300);
  EXPECT_EQ(RequestedTime("13P"), std::nullopt);
  EXPECT_EQ(RequestedTime("   "), std::nullopt);
}

TEST(MileageLimits, ExactAndRoundedHalfUp) {
  const std::pair<int, int> cases[] = {{400, 448},   {500, 560},   {550, 611},   {1000, 1200},
                                       {1500, 1950}, {2000, 2210}, {2500, 2800}, {3000, 3360}};
  for (const auto& [d, limit] : cases) {
    EXPECT_EQ(MileageLimit(d), limit) << d;
  }
}

TEST(MileageLimits, WideningBands) {
  const std::pair<int, std::optional<int>> cases[] = {
      {200, std::nullopt}, {201, 50},   {1499, 50},  {1500, 100}, {2499, 100},
      {2500, 200},         {3499, 200}, {3500, 400}, {5999, 400}, {6000, std::nullopt}};
  for (const auto& [limit, step] : cases) {
    EXPECT_EQ(WideningStep(limit), step) << limit;
  }
}

TEST(MileageLimits, NeighbourOfAMetroEnd) {
  // FROM CHICAGO-OHARE is in a group: a city 150 miles from it is excluded, 151 not.
  EXPECT_TRUE(NeighbourOfMetroEnd(29, 43, 150, 900));
  EXPECT_FALSE(NeighbourOfMetroEnd(29, 43, 151, 900));
  EXPECT_TRUE(NeighbourOfMetroEnd(43, 127, 900, 10));
  // Neither end in a group: no exclusion however close.
  EXPECT_FALSE(NeighbourOfMetroEnd(43, 9, 10, 10));
}

}  // namespace
}  // namespace tq::search
