// Flights by airline and flight number on small in-memory flight files: a
// flight followed back along its route, the airline's cities searched in
// order, the stop rules, the latest-first order and the list's rows.
#include "reference/flights_by_number.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/flight_lines.h"

namespace tq::reference {
namespace {

constexpr int kDenver = 43, kChicago = 29, kBoston = 17, kAtlanta = 9, kBurbank = 19, kLaBurbank = 97;
constexpr int kUnited = 104, kDelta = 42;

data::FlightRecord Record(int origin, int departHour, int arriveHour, int airline, int number) {
  data::FlightRecord r;
  r.origin = origin;
  r.departHour = departHour;
  r.arriveHour = arriveHour;
  r.airline = airline;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(number);
  r.equipment = 8;
  return r;
}

// Flight files by city, built from records.
class Files {
 public:
  void Add(int city, const std::vector<data::FlightRecord>& records) {
    std::string bytes = data::EncodeHeader(static_cast<int>(records.size()));
    for (const auto& r : records) {
      bytes += data::EncodeRecord(r);
    }
    files_[city] = bytes;
  }
  FlightFileBytes Reader() {
    return [this](int city) {
      read_.push_back(city);
      const auto found = files_.find(city);
      return found == files_.end() ? std::string() : found->second;
    };
  }
  std::vector<int> read_;

 private:
  std::map<int, std::string> files_;
};

// File city and origin of each leg, as "43<29".
std::vector<std::string> Route(const std::vector<std::string>& legs) {
  std::vector<std::string> out;
  out.reserve(legs.size());
  for (const auto& leg : legs) {
    out.push_back(std::to_string(data::ValueAt(leg, 0)) + "<" + std::to_string(data::ValueAt(leg, 1)));
  }
  return out;
}

TEST(FlightsByNumber, FlightNumberField) {
  struct Case {
    const char* field;
    NumberCheck check;
    int number;
  };
  for (const Case& c : std::vector<Case>{{"    ", NumberCheck::kBlank, -1},
                                         {"0   ", NumberCheck::kIllegal, -1},
                                         {"0000", NumberCheck::kIllegal, -1},
                                         {"9000", NumberCheck::kIllegal, -1},
                                         {"8999", NumberCheck::kOk, 8999},
                                         {"5   ", NumberCheck::kOk, 5},
                                         {" 12 ", NumberCheck::kOk, 12},
                                         {"0105", NumberCheck::kOk, 105},
                                         {"1A  ", NumberCheck::kIllegal, -1}}) {
    int number = -1;
    EXPECT_EQ(CheckFlightNumber(c.field, number), c.check) << c.field;
    EXPECT_EQ(number, c.number) << c.field;
  }
  EXPECT_EQ(MakeFlightKey(kUnited, 5).hundreds, 99);
  EXPECT_EQ(MakeFlightKey(kUnited, 1234).units, 34);
}

TEST(FlightsByNumber, FollowsTheFlightBackAlongItsRoute) {
  // Flight UAL 223 flies BOSTON - CHICAGO - DENVER; searched from DENVER.
  Files files;
  files.Add(kDenver, {Record(kAtlanta, 5, 7, kUnited, 900), Record(kChicago, 10, 12, kUnited, 223),
                      Record(kChicago, 13, 15, kUnited, 224)});
  files.Add(kChicago, {Record(kBoston, 7, 9, kUnited, 223), Record(kBoston, 7, 9, kDelta, 223)});
  files.Add(kBoston, {Record(kAtlanta, 5, 6, kUnited, 225)});
  const auto legs = LegsFromCity(kDenver, MakeFlightKey(kUnited, 223), files.Reader());
  EXPECT_EQ(Route(legs), (std::vector<std::string>{"43<29", "29<17"}));
  EXPECT_EQ(files.read_, (std::vector<int>{kDenver, kChicago, kBoston}));

  const FlightNumberList list = BuildFlightNumberList(legs);
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[0], search::FlightLine(1, legs[0]));  // arrives 12:00
  EXPECT_EQ(list.lines[1], search::FlightLine(1, legs[1]));  // arrives 9:00
  EXPECT_EQ(list.bottom, 15);
  EXPECT_EQ(list.title, search::FlightLineHeading());
  EXPECT_EQ(list.statusText,
            std::string(21, ' ') + "Flights by Airline and Flight Number" + std::string(18, ' '));
}

TEST(FlightsByNumber, TheLegRightAfterALegIsListedButNamesNoFile) {
  // ATLANTA's leg names the next file; the CHICAGO leg read right after it
  // is listed, but its city is not followed.
  Files files;
  files.Add(kDenver, {Record(kAtlanta, 6, 9, kUnited, 223), Record(kChicago, 10, 12, kUnited, 223)});
  files.Add(kChicago, {Record(kBoston, 7, 9, kUnited, 223)});
  files.Add(kAtlanta, {});
  const auto legs = LegsFromCity(kDenver, MakeFlightKey(kUnited, 223), files.Reader());
  EXPECT_EQ(Route(legs), (std::vector<std::string>{"43<9", "43<29"}));
  EXPECT_EQ(files.read_, (std::vector<int>{kDenver, kAtlanta}));
  // The latest arrival comes first.
  const FlightNumberList list = BuildFlightNumberList(legs);
  EXPECT_EQ(list.lines[0], search::FlightLine(1, legs[1]));
  EXPECT_EQ(list.lines[1], search::FlightLine(1, legs[0]));
}

TEST(FlightsByNumber, ThreeCityFlightSearchedFromItsLastCity) {
  Files files;  // A = BOSTON, B = CHICAGO, C = DENVER
  files.Add(kDenver, {Record(kChicago, 10, 12, kUnited, 77)});
  files.Add(kChicago, {Record(kBoston, 7, 9, kUnited, 77)});
  files.Add(kBoston, {});
  const auto legs = LegsFromCity(kDenver, MakeFlightKey(kUnited, 77), files.Reader());
  const FlightNumberList list = BuildFlightNumberList(legs);
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[0].substr(1, 6), "DENVER");
  EXPECT_EQ(list.lines[1].substr(1, 7), "CHICAGO");
}

TEST(FlightsByNumber, StopsAtTheStartCityAndAtTenLegs) {
  Files files;
  // A round trip DENVER - CHICAGO - DENVER: back at the start city.
  files.Add(kDenver, {Record(kChicago, 10, 12, kUnited, 5)});
  files.Add(kChicago, {Record(kDenver, 6, 8, kUnited, 5)});
  EXPECT_EQ(LegsFromCity(kDenver, MakeFlightKey(kUnited, 5), files.Reader()).size(), 2u);

  // Twelve legs in one file: all are kept (the rule stops between files).
  std::vector<data::FlightRecord> many;
  many.reserve(12);
  for (int i = 0; i < 12; ++i) {
    many.push_back(Record(kChicago, i, i + 1, kDelta, 9));
  }
  files.Add(kAtlanta, many);
  const auto legs = LegsFromCity(kAtlanta, MakeFlightKey(kDelta, 9), files.Reader());
  EXPECT_EQ(legs.size(), 12u);
  EXPECT_EQ(BuildFlightNumberList(legs).bottom, 23);
}

// The flight files name a twin airport as an origin in its metropolitan
// form: a round trip searched from the airport's own name is back at its
// start there too, and each leg is listed once.
TEST(FlightsByNumber, ARoundTripFromATwinStopsAtTheStartUnderEitherName) {
  Files files;
  files.Add(kBurbank, {Record(kDenver, 16, 17, kUnited, 900)});
  files.Add(kDenver, {Record(kLaBurbank, 8, 11, kUnited, 900)});
  for (const int start : {kBurbank, kLaBurbank}) {
    const auto legs = LegsFromCity(start, MakeFlightKey(kUnited, 900), files.Reader());
    EXPECT_EQ(Route(legs), (std::vector<std::string>{std::to_string(start) + "<43", "43<97"})) << start;
  }
}

// A number that also flies a shuttle between two other cities: the route
// comes round at CHICAGO, read already, and each leg is listed once.
TEST(FlightsByNumber, ARouteThatComesRoundElsewhereListsEachLegOnce) {
  Files files;
  files.Add(kDenver, {Record(kChicago, 10, 12, kUnited, 70)});
  files.Add(kChicago, {Record(kBoston, 7, 9, kUnited, 70)});
  files.Add(kBoston, {Record(kChicago, 4, 6, kUnited, 70)});
  const auto legs = LegsFromCity(kDenver, MakeFlightKey(kUnited, 70), files.Reader());
  EXPECT_EQ(Route(legs), (std::vector<std::string>{"43<29", "29<17", "17<29"}));
  EXPECT_EQ(files.read_, (std::vector<int>{kDenver, kChicago, kBoston}));
}

TEST(FlightsByNumber, TwinCityReadsItsOwnFileUnderTheNameGiven) {
  Files files;
  files.Add(kBurbank, {Record(kDenver, 8, 9, kUnited, 31)});
  const auto legs = LegsFromCity(kLaBurbank, MakeFlightKey(kUnited, 31), files.Reader());
  EXPECT_EQ(Route(legs), (std::vector<std::string>{"97<43"}));
  EXPECT_EQ(files.read_.front(), kBurbank);
}

TEST(FlightsByNumber, WithoutACityTheAirlinesCitiesInOrder) {
  Files files;
  files.Add(kDenver, {Record(kChicago, 10, 12, kUnited, 44)});
  files.Add(kChicago, {Record(kBoston, 7, 9, kUnited, 44)});
  files.Add(kBoston, {});
  auto legs = LegsOfAirline({kBoston, kChicago, kDenver}, MakeFlightKey(kUnited, 44), files.Reader());
  EXPECT_EQ(Route(legs), (std::vector<std::string>{"29<17", "43<29"}));

  legs = LegsOfAirline({kBoston, kChicago, kDenver}, MakeFlightKey(kUnited, 4400), files.Reader());
  const FlightNumberList list = BuildFlightNumberList(legs);
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0], std::string(32, ' ') + "FLIGHT NOT FOUND" + std::string(28, ' '));
  EXPECT_EQ(list.bottom, 14);
  EXPECT_EQ(list.lines[0][1], ' ');  // never placed among the selected flights

  // Ten legs found: the next city's file is not read.
  std::vector<data::FlightRecord> ten;
  ten.reserve(10);
  for (int i = 0; i < 10; ++i) {
    ten.push_back(Record(kChicago, i, i + 1, kDelta, 9));
  }
  files.Add(kAtlanta, ten);
  files.read_.clear();
  EXPECT_EQ(LegsOfAirline({kAtlanta, kDenver}, MakeFlightKey(kDelta, 9), files.Reader()).size(), 10u);
  EXPECT_EQ(files.read_, (std::vector<int>{kAtlanta}));
}

TEST(FlightsByNumber, SelectedFlightsTakeTheLineWithoutItsDays) {
  Files files;
  auto r = Record(kChicago, 10, 12, kUnited, 44);
  r.frequency = data::FrequencyIndexByText("X7");
  files.Add(kDenver, {r});
  const auto list = BuildFlightNumberList(LegsFromCity(kDenver, MakeFlightKey(kUnited, 44), files.Reader()));
  EXPECT_EQ(WithoutDayText(list.lines[0]),
            " DENVER           CHICAGO-OHARE    10:00A 12:00P  UAL    44   D10     ");
  EXPECT_EQ(WithoutDayText(""), "");
}

}  // namespace
}  // namespace tq::reference
