// The generated sample: every city served, most airlines flying, typical
// queries with non-stops, small city pairs needing a connection, commuter
// partners on turboprops, and the same bytes for the same seed.
#include "tools/sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/index_files.h"
#include "data/tables.h"
#include "tools/sample_network.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

// Checks one generated full-scale sample as a whole, both as source rows and as the built index
// files. The suite generates the sample once from seed 1989, builds the database files from it,
// and shares the two through static pointers that the tests only read. Route questions go through
// the decoded citypair.dta, while times, equipment and frequencies are read from the source
// flights. The index lists origins under each destination, so lookups start at the arrival city,
// with the two sides normalised by different functions. Plan names, summer clocks, seeds and
// scales are tested without the fixture.
class FullSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source = new Source(GenerateSample({1989, SampleScale::kFull}));
    files = new DatabaseFiles(testing::Built(*source));
  }
  static void TearDownTestSuite() {
    delete source;
    delete files;
  }
  static std::vector<int> DirectFrom(int to) {
    const auto citypair = data::DecodeIndexFile(files->at("citypair.dta"));
    return data::ItemsOf(citypair, to, data::IndexKind::kCityPair);
  }
  static bool NonStop(const char* from, const char* to) {
    // The origin has to be in from-side form before the search, because that is the form the
    // citypair lists hold; a raw city index could miss a flight that is there.
    const std::vector<int> origins = DirectFrom(data::CityIndexByName(to));
    const int f = data::NormaliseFromSide(data::CityIndexByName(from));
    return std::find(origins.begin(), origins.end(), f) != origins.end();
  }
  static Source* source;
  static DatabaseFiles* files;
};
Source* FullSample::source = nullptr;
DatabaseFiles* FullSample::files = nullptr;

TEST(SamplePlan, NamesEveryCityAirlineAndAircraftOfTheTables) {
  // Comparing with an empty list, instead of asking only whether it is empty, makes a failure
  // print the unknown names.
  EXPECT_EQ(UnknownPlanNames(), std::vector<std::string_view>{});
}

TEST_F(FullSample, EveryCityIsServedAndMostAirlinesFly) {
  std::set<int> served, airlines;
  for (const SourceFlight& f : source->flights) {
    // Both ends are stored in to-side form, so entries that normalise to the same city count as
    // one, and a flight in either direction is enough to call a city served.
    served.insert(data::NormaliseToSide(f.to));
    served.insert(data::NormaliseToSide(f.from));
    airlines.insert(f.airline);
  }
  for (int city = 1; city <= data::kCityCount; ++city) {
    // The -ALL entries are skipped because they stand for a group of airports and have no flights
    // of their own.
    if (!data::IsAllCity(city)) {
      EXPECT_TRUE(served.count(data::NormaliseToSide(city))) << data::CityName(city);
    }
  }
  EXPECT_GE(airlines.size(), 80u);
  EXPECT_GT(source->flights.size(), 5000u);
  EXPECT_LT(source->flights.size(), 60000u);
}

TEST_F(FullSample, TypicalQueriesFindNonStopsAndSmallPairsNeedAConnection) {
  for (const auto& [from, to] :
       std::vector<std::pair<const char*, const char*>>{{"CHICAGO-OHARE", "DENVER"},
                                                        {"NEW YORK-LGA", "BOSTON"},
                                                        {"ATLANTA", "MIAMI"},
                                                        {"SAN FRANCISCO-SF", "SEATTLE"},
                                                        {"DENVER", "CHICAGO-OHARE"},
                                                        {"BOSTON", "NEW YORK-LGA"}}) {
    EXPECT_TRUE(NonStop(from, to)) << from << " to " << to;
  }
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"ASPEN", "SAN DIEGO"}, {"YAKIMA WA", "LOS ANGELES-LAX"}, {"IDAHO FALLS", "PHOENIX"}}) {
    EXPECT_FALSE(NonStop(from, to)) << from << " to " << to;
    const int f = data::CityIndexByName(from);
    bool connects = false;
    // Works backwards from the destination: each origin with a flight into it is a possible
    // connecting point, and the start city must be among the origins of that point. Only the
    // existence of flights is tested, not whether their days or times meet.
    for (int via : DirectFrom(data::CityIndexByName(to))) {
      // An origin read from a list is in from-side form, so it is converted before it serves as a
      // destination.
      const std::vector<int> into = DirectFrom(data::NormaliseToSide(via));
      connects = connects || std::find(into.begin(), into.end(), data::NormaliseFromSide(f)) != into.end();
    }
    EXPECT_TRUE(connects) << from << " to " << to << " has no one-stop connection";
  }
}

// Cities that have direct flights to a city, as sets, by city index.
std::map<int, std::set<int>> DirectSets(const DatabaseFiles& files) {
  // Decoded once for all cities, whereas DirectFrom decodes the file again on each call; the pair
  // loop that uses these sets would repeat that many times over.
  const auto citypair = data::DecodeIndexFile(files.at("citypair.dta"));
  std::map<int, std::set<int>> sets;
  for (int city = 1; city <= data::kCityCount; ++city) {
    const std::vector<int> from = data::ItemsOf(citypair, city, data::IndexKind::kCityPair);
    // Each city from 1 to kCityCount gets an entry, even an empty one, so at() with a valid city
    // number does not throw.
    sets[city] = {from.begin(), from.end()};
  }
  return sets;
}

TEST_F(FullSample, SmallAndMediumCitiesUsuallyShareAHub) {
  // Small and medium US airports 250 to 1800 miles apart: most pairs have a
  // city with flights from the one and to the other, as hubs fed from the
  // towns around them give; the rest need two stops.
  const auto direct = DirectSets(*files);
  std::vector<int> towns;
  for (int city = 1; city <= data::kCityCount; ++city) {
    // Requiring the to-side form to equal the city itself keeps one entry where several normalise
    // to the same city, so its pairs are not counted twice.
    if (!data::IsAllCity(city) && data::NormaliseToSide(city) == city && CityTier(city) < 3 &&
        CityCountry(city) == 0) {
      towns.push_back(city);
    }
  }
  int pairs = 0, viaHub = 0;
  for (int from : towns) {
    for (int to : towns) {
      // City numbers start at 1 and the vector at 0, hence the minus one. Pairs are ordered, so a
      // route is measured and counted once in each direction.
      const int miles = GreatCircleMiles(source->cities[from - 1], source->cities[to - 1]);
      if (from == to || miles < 250 || miles > 1800) {
        continue;
      }
      ++pairs;
      const int origin = data::NormaliseFromSide(from);
      // Adds 1 when at least one hub fits, however many do. The origin itself is ruled out as the
      // hub, so a non-stop alone does not count as a connection.
      viaHub += std::any_of(direct.at(to).begin(), direct.at(to).end(), [&](int via) {
        return via != origin && direct.at(data::NormaliseToSide(via)).count(origin) > 0;
      });
    }
  }
  // Stops here if the filters leave too few pairs for the share below to mean anything.
  ASSERT_GT(pairs, 1000);
  // The product is taken before the integer division: 1001 pairs give 3003 / 5 = 600, so at least
  // 601 must share a hub.
  EXPECT_GT(viaHub, pairs * 3 / 5) << viaHub << " of " << pairs << " pairs share a hub";
}

TEST_F(FullSample, SchedulesLookReal) {
  std::map<std::pair<int, int>, std::vector<const SourceFlight*>> byNumber;
  int daily = 0;
  std::set<int> departureHours;
  for (const SourceFlight& f : source->flights) {
    // Groups the legs that fly under one airline and number. The stored pointers stay valid
    // because the flights vector is not changed during the test.
    byNumber[{f.airline, f.number}].push_back(&f);
    daily += f.frequency == 1;
    departureHours.insert(f.leaveHour);
    const std::string_view code = data::AirlineCode(f.airline);
    // Airlines whose code ends in an asterisk are the commuter partners, held to the turboprop
    // entries of the equipment table.
    if (code.ends_with('*')) {
      EXPECT_TRUE((f.equipment >= 35 && f.equipment <= 61) || f.equipment == 71)
          << code << " flies " << data::EquipmentCode(f.equipment);
    }
    // A compared time of 0:00 reads as a deleted record in the searches.
    EXPECT_FALSE(f.leaveHour == 0 && f.leaveMinute == 0);
    EXPECT_FALSE(f.arriveHour == 0 && f.arriveMinute == 0);
    // Wide-bodies fly long stages, not the shuttles.
    const std::string_view type = data::EquipmentCode(f.equipment);
    const bool wideBody = type == "747" || type == "74L" || type == "74M" || type == "D10" || type == "L10" ||
                          type == "L15" || type == "AB3" || type == "310" || type == "767" || type == "763";
    if (wideBody) {
      EXPECT_GE(GreatCircleMiles(source->cities[f.from - 1], source->cities[f.to - 1]), 300)
          << code << " " << type << " " << data::CityName(f.from) << " to " << data::CityName(f.to);
    }
  }
  EXPECT_GT(daily, static_cast<int>(source->flights.size()) / 2);
  EXPECT_LT(daily, static_cast<int>(source->flights.size()) * 9 / 10);
  EXPECT_GE(departureHours.size(), 16u);
  int through = 0;
  for (const auto& [key, legs] : byNumber) {
    EXPECT_LE(legs.size(), 3u) << data::AirlineCode(key.first) << key.second;
    if (legs.size() < 2) {
      continue;
    }
    ++through;
    for (const SourceFlight* leg : legs) {
      // The legs of a through flight must run on the same days, or the number would be a through
      // flight on some days only.
      EXPECT_EQ(leg->frequency, legs[0]->frequency);
    }
  }
  EXPECT_GT(through, 100);
}

// Minutes from departure to arrival on the local clocks, 0 to 1439.
int LocalMinutes(const SourceFlight& f) {
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again. Leaving 23:30 and arriving 00:15 gives 15 - 1410 = -1395, then 45.
  return ((f.arriveHour * 60 + f.arriveMinute - f.leaveHour * 60 - f.leaveMinute) % 1440 + 1440) % 1440;
}

// The block time a flight's local times give on the sample's clocks.
int BlockOf(const SourceFlight& f, bool daylightSaving) {
  // Local times include the zone change, which is taken out again. From offset -7 to -6, 08:00 to
  // 11:00 reads as 180 minutes, less 60 gives a block of 120. Going west the difference is
  // negative and adds time.
  const double zones = SampleUtcOffset(f.to, daylightSaving) - SampleUtcOffset(f.from, daylightSaving);
  return ((LocalMinutes(f) - static_cast<int>(std::lround(zones * 60))) % 1440 + 1440) % 1440;
}

// Every flight's times follow its block time on the given clocks (a flight
// due at midnight exactly is timed five minutes later).
void ExpectTimesOnClocks(const Source& source, bool daylightSaving) {
  // Mismatches are counted and reported once, so a wrong clock rule does not print a failure for
  // each flight.
  int wrong = 0;
  for (const SourceFlight& f : source.flights) {
    const int block = BlockOf(f, daylightSaving);
    const int expected = SampleBlockMinutes(f.equipment, f.from, f.to);
    // The exception is narrow: a 120-minute flight leaving at 22:00 in the same zone would land at
    // 00:00, so it is timed 00:05 and measures 125. Five extra minutes at another arrival time
    // still count as wrong.
    if (block != expected && !(block == expected + 5 && f.arriveHour == 0 && f.arriveMinute == 5)) {
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "flights whose times do not fit the clocks";
}

std::string DaysOf(int frequency) {
  std::string text(data::FrequencyEntry(frequency).text);
  // Drops the trailing blanks of the table text so it compares equal to plain forms such as "X6";
  // an all-blank text becomes the empty string, which stands for daily.
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

TEST_F(FullSample, FrequenciesHaveTheSharesOfARealTimetable) {
  std::map<std::string, int> days;
  for (const SourceFlight& f : source->flights) {
    ++days[DaysOf(f.frequency)];
  }
  const double n = static_cast<double>(source->flights.size());
  const auto share = [&](std::initializer_list<const char*> texts) {
    int count = 0;
    for (const char* t : texts) {
      // A text that no flight uses adds 0. Looking it up with the index operator would insert it
      // and inflate the days.size() checked at the end.
      count += days.count(t) ? days.at(t) : 0;
    }
    return count / n;
  };
  struct Range {
    std::initializer_list<const char*> texts;
    double low, high;
  };
  const Range ranges[] = {
      {{""}, 0.55, 0.70},               // daily
      {{"X6"}, 0.07, 0.16},             // not on Saturdays
      {{"X7"}, 0.03, 0.09},             // not on Sundays
      {{"X67"}, 0.04, 0.12},            // weekdays only
      {{"6", "7", "67"}, 0.015, 0.07},  // weekends only
  };
  for (const Range& r : ranges) {
    EXPECT_GE(share(r.texts), r.low) << *r.texts.begin();
    EXPECT_LE(share(r.texts), r.high) << *r.texts.begin();
  }
  EXPECT_GE(days.size(), 15u);
}

TEST_F(FullSample, EastboundFliesFasterAndTheWestFliesOvernight) {
  ExpectTimesOnClocks(*source, false);
  double east = 0, west = 0;
  int eastCount = 0, westCount = 0, overnight = 0, overnightFromTheWest = 0, fromTheIslands = 0;
  for (const SourceFlight& f : source->flights) {
    const SourceCity& from = source->cities[f.from - 1];
    const SourceCity& to = source->cities[f.to - 1];
    const int leave = f.leaveHour * 60 + f.leaveMinute;
    // The night wraps past midnight, so the two conditions are joined with "or": 22:00 to 23:59,
    // or anything before 06:00.
    if (leave >= 22 * 60 || leave < 6 * 60) {
      ++overnight;
      overnightFromTheWest += from.utcOffset <= -8 && to.utcOffset >= from.utcOffset + 2;
      fromTheIslands += from.utcOffset <= -10;
    }
    const bool jet = f.equipment >= 2 && f.equipment <= 32;
    // Only jets on routes spanning at least 25 degrees of longitude are compared, since wind makes
    // little difference on short or north-south stages.
    if (!jet || std::fabs(to.longitude - from.longitude) < 25) {
      continue;
    }
    // Minutes per mile lets routes of different lengths be averaged together.
    const double perMile = BlockOf(f, false) / static_cast<double>(GreatCircleMiles(from, to));
    (to.longitude > from.longitude ? east : west) += perMile;
    ++(to.longitude > from.longitude ? eastCount : westCount);
  }
  ASSERT_GT(eastCount, 50);
  ASSERT_GT(westCount, 50);
  // Below 1 means eastbound flights need less time per mile: 0.12 against 0.14 gives about 0.86,
  // inside the limits. The counts asserted above keep the divisions from zero.
  const double ratio = (east / eastCount) / (west / westCount);
  EXPECT_GT(ratio, 0.80);
  EXPECT_LT(ratio, 0.93);
  const double n = static_cast<double>(source->flights.size());
  EXPECT_GE(overnight / n, 0.001);
  EXPECT_LE(overnight / n, 0.03);
  EXPECT_GE(overnightFromTheWest, overnight * 9 / 10) << "overnight flights are the long eastbound ones";
  EXPECT_GE(fromTheIslands, 3);
}

TEST(Sample, SummerClocksRunAnHourAheadExceptArizonaAndHawaii) {
  struct Case {
    data::DatabasePeriod period;
    bool summer;
  };
  // In this table the periods starting in March to June are summer and those starting in October
  // to December are not. Some wrap past the new year, such as 12 to 2 and 4 to 3, so the last
  // month can be smaller than the first.
  const Case periods[] = {{{12, 2, 27}, false},  {{6, 8, 27}, true},  {{3, 5, 27}, true},
                          {{10, 12, 27}, false}, {{3, 4, 27}, true},  {{10, 11, 27}, false},
                          {{4, 3, 28}, true},    {{11, 3, 28}, false}};
  for (const Case& c : periods) {
    EXPECT_EQ(DaylightSavingPeriod(c.period), c.summer) << c.period.firstMonth << "-" << c.period.lastMonth;
  }
  const Source summer = GenerateSample({1989, SampleScale::kFull, true});
  ExpectTimesOnClocks(summer, true);
  const int phoenix = data::CityIndexByName("PHOENIX"), lax = data::CityIndexByName("LOS ANGELES-LAX");
  const int honolulu = data::CityIndexByName("HONOLULU"), denver = data::CityIndexByName("DENVER");
  EXPECT_EQ(SampleUtcOffset(phoenix, true), SampleUtcOffset(lax, true));  // one clock in summer
  EXPECT_EQ(SampleUtcOffset(phoenix, false), SampleUtcOffset(lax, false) + 1);
  EXPECT_EQ(SampleUtcOffset(honolulu, true), -10);
  EXPECT_EQ(SampleUtcOffset(denver, true), -6);
  int phoenixToLax = 0;
  for (const SourceFlight& f : summer.flights) {
    if (f.from != phoenix || f.to != lax) {
      continue;
    }
    ++phoenixToLax;
    // With both cities on one clock in summer, the local difference must equal the block time with
    // no zone correction.
    EXPECT_EQ(LocalMinutes(f), SampleBlockMinutes(f.equipment, f.from, f.to));
  }
  // Without this the loop could pass by finding no such flight.
  EXPECT_GT(phoenixToLax, 0);
}

TEST(Sample, SameSeedSameBytesAndSmallIsSmall) {
  const DatabaseFiles a = testing::Built(GenerateSample({42, SampleScale::kSmall}));
  const DatabaseFiles b = testing::Built(GenerateSample({42, SampleScale::kSmall}));
  // Another seed must change the files, which shows that the seed is really used and that the
  // equality above is not trivial.
  const DatabaseFiles c = testing::Built(GenerateSample({43, SampleScale::kSmall}));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const std::size_t n = GenerateSample({42, SampleScale::kSmall}).flights.size();
  EXPECT_GE(n, 100u);
  EXPECT_LE(n, 900u);
  SampleScale scale;
  EXPECT_TRUE(ParseScale("max", scale));
  EXPECT_EQ(scale, SampleScale::kMax);
  EXPECT_FALSE(ParseScale("huge", scale));
}

}  // namespace
}  // namespace tq::tools
