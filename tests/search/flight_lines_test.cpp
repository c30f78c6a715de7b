// Flight lines and result lines of coded entries: every column rule, the
// deleted display, the alternatives' codes and message lines, the headings.
#include "search/flight_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"

namespace tq::search {
namespace {

struct Flight {
  const char* to;
  const char* from;
  const char* days;
  int departHour, departMinute, arriveHour, arriveMinute;
  const char* airline;
  int number;
  const char* equipment;
  int meal;  // 1 none, 2 B, 3 L, 4 D, 5 S
};

std::string Entry(const Flight& f) {
  data::FlightRecord r;
  r.origin = data::CityIndexByName(f.from);
  r.frequency = data::FrequencyIndexByText(f.days);
  r.departHour = f.departHour;
  r.departMinute = f.departMinute;
  r.arriveHour = f.arriveHour;
  r.arriveMinute = f.arriveMinute;
  r.airline = data::AirlineIndexByCode(f.airline);
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(f.number);
  r.equipment = data::EquipmentIndexByCode(f.equipment);
  r.meal = f.meal;
  return data::EncodeSymbol(data::CityIndexByName(f.to)) + data::EncodeRecord(r);
}

const std::string kNoAlternative(12, static_cast<char>(0xFE));

const Flight kDenver{"DENVER", "CHICAGO-OHARE", "", 7, 0, 8, 32, "UAL", 223, "D10", 2};
const Flight kMidnightNoon{"BOSTON", "ATLANTA", "X7", 0, 5, 12, 0, "DEL", 5, "733", 3};
const Flight kAfternoon{"SEATTLE", "SAN FRANCISCO-AL", "135", 13, 30, 23, 59, "CON", 1234, "757", 1};
const Flight kBothMidnight{"DENVER", "BOSTON", "", 0, 0, 0, 0, "UAL", 105, "D10", 4};
const Flight kOneMinute{"DENVER", "BOSTON", "", 0, 0, 0, 1, "UAL", 1000, "D10", 5};

TEST(FlightLines, TwelveHourTimes) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, 5, "12:05A"},
                                         {0, 0, "12:00A"},
                                         {1, 0, " 1:00A"},
                                         {11, 59, "11:59A"},
                                         {12, 0, "12:00P"},
                                         {13, 30, " 1:30P"},
                                         {23, 59, "11:59P"},
                                         {24, 0, "??:?? "},
                                         {10, 60, "??:?? "},
                                         {-1, 0, "??:?? "}}) {
    EXPECT_EQ(TwelveHourTime(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
  }
}

TEST(FlightLines, FlightNumbers) {
  struct Case {
    int number;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{5, "   5"},
                                         {10, "  10"},
                                         {99, "  99"},
                                         {100, " 100"},
                                         {105, " 105"},
                                         {1000, "1000"},
                                         {1234, "1234"},
                                         {8999, "8999"}}) {
    const auto [hundreds, units] = data::FlightNumberParts(c.number);
    EXPECT_EQ(FlightNumberText(hundreds, units), c.text) << c.number;
  }
  EXPECT_EQ(FlightNumberText(100, 5), "????");
  EXPECT_EQ(FlightNumberText(3, -1), "????");
}

TEST(FlightLines, GeneralLineColumnsAndDeletedDisplay) {
  struct Case {
    Flight flight;
    const char* line;
  };
  const std::vector<Case> cases = {
      {kDenver, " DENVER           CHICAGO-OHARE           7:00A  8:32A  UAL   223   D10    B"},
      {kMidnightNoon, " BOSTON           ATLANTA          X7    12:05A 12:00P  DEL     5   733    L"},
      {kAfternoon, " SEATTLE          SAN FRANCISCO-AL 135    1:30P 11:59P  CON  1234   757     "},
      {kBothMidnight, " DENVER           BOSTON                    DELETED     UAL   105   D10    D"},
      {kOneMinute, " DENVER           BOSTON                 12:00A 12:01A  UAL  1000   D10    S"},
  };
  for (const Case& c : cases) {
    const std::string line = FlightLine(1, Entry(c.flight));
    EXPECT_EQ(line, c.line) << c.flight.to << " " << c.flight.number;
    EXPECT_EQ(line.size(), 76u);
  }
}

TEST(FlightLines, EntryNumberPicksItsTwelveBytes) {
  const std::string both = Entry(kDenver) + Entry(kMidnightNoon);
  EXPECT_EQ(FlightLine(2, both), FlightLine(1, Entry(kMidnightNoon)));
  EXPECT_EQ(FlightLine(1, both), FlightLine(1, Entry(kDenver)));
  EXPECT_EQ(ResultLine(2, both), ResultLine(1, Entry(kMidnightNoon)));
}

TEST(FlightLines, ResultLinesHaveNoDaysAndAreNeverDeleted) {
  struct Case {
    Flight flight;
    const char* line;
  };
  const std::vector<Case> cases = {
      {kDenver, " DENVER           CHICAGO-OHARE     7:00A  8:32A  UAL   223   D10    B      "},
      {kMidnightNoon, " BOSTON           ATLANTA          12:05A 12:00P  DEL     5   733    L      "},
      {kBothMidnight, " DENVER           BOSTON           12:00A 12:00A  UAL   105   D10    D      "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultLine(1, Entry(c.flight)), c.line) << c.flight.to << " " << c.flight.number;
  }
}

TEST(FlightLines, ConnectionPartsAndCodes) {
  const Flight into{"DENVER", "CHICAGO-OHARE", "", 7, 0, 8, 32, "UAL", 10, "D10", 2};
  const Flight from{"CHICAGO-OHARE", "BOSTON", "", 5, 0, 6, 10, "AA*", 8999, "D10", 1};
  const std::string connection = Entry(into) + Entry(from) + Entry(into) + Entry(from);
  const std::string twoConnections = std::string(48, '!') + connection;
  struct Case {
    int part;
    bool arrival;
    const char* line;
  };
  const std::vector<Case> cases = {
      {1, false, " DENVER           CHICAGO-OHARE     7:00A  8:32A  UAL    10   D10    B      "},
      {2, false, " CHICAGO-OHARE    BOSTON            5:00A  6:10A  AA*  8999   D10           "},
      {3, false, " DENVER           CHICAGO-OHARE     7:00A  8:32A  UAL    10   D10    B  SC  "},
      {3, true, " DENVER           CHICAGO-OHARE     7:00A  8:32A  UAL    10   D10    B  LC  "},
      {4, false, " CHICAGO-OHARE    BOSTON            5:00A  6:10A  AA*  8999   D10       NC  "},
      {4, true, " CHICAGO-OHARE    BOSTON            5:00A  6:10A  AA*  8999   D10       NC  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConnectionLine(1, c.part, connection, c.arrival), c.line) << c.part << c.arrival;
    EXPECT_EQ(ConnectionLine(2, c.part, twoConnections, c.arrival), c.line) << "second entry " << c.part;
  }
  EXPECT_EQ(ConnectionLine(1, 3, connection, false).substr(72, 2), "SC");
}

TEST(FlightLines, MissingAlternativesGiveTheirMessageLines) {
  const std::string legs = Entry(kDenver) + Entry(kMidnightNoon);
  const std::string connection = legs + kNoAlternative + kNoAlternative;
  const std::string shortLate =
      std::string(19, ' ') + "NO SHORT/LATE CONNECT FOR ABOVE FLIGHT" + std::string(19, ' ');
  const std::string next = std::string(22, ' ') + "NO NEXT CONNECT FOR TIME PERIOD" + std::string(23, ' ');
  for (bool arrival : {false, true}) {
    EXPECT_EQ(ConnectionLine(1, 3, connection, arrival), shortLate);
    EXPECT_EQ(ConnectionLine(1, 4, connection, arrival), next);
  }
  EXPECT_EQ(shortLate.size(), 76u);
  EXPECT_EQ(next.size(), 76u);
  // Only the alternatives are tested for the missing entry.
  EXPECT_EQ(ConnectionLine(1, 1, connection, false), ResultLine(1, legs));
  EXPECT_TRUE(IsNoAlternative(kNoAlternative));
  EXPECT_FALSE(IsNoAlternative(Entry(kDenver)));
}

TEST(FlightLines, DamagedBytesKeepTheColumns) {
  std::string entry = Entry(kDenver);
  entry[0] = static_cast<char>(0xFF);  // city outside the alphabet
  entry[3] = data::EncodeCount(30);    // departure hour 30
  entry[7] = data::EncodeSymbol(200);  // airline past the table
  entry[11] = data::EncodeSymbol(9);   // meal value 9
  const std::string line = FlightLine(1, entry);
  EXPECT_EQ(line, " ???????????????? CHICAGO-OHARE          ??:??   8:32A  ???   223   D10    ?");
  EXPECT_EQ(ResultLine(1, entry).size(), 76u);
  EXPECT_EQ(FlightLine(1, "").size(), 76u);
}

TEST(FlightLines, Headings) {
  const std::string c = "\xC4";
  auto lines = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      out += c;
    }
    return out;
  };
  EXPECT_EQ(FlightLineHeading(), "\xDA" + lines(1) + "To" + lines(15) + "From" + lines(13) + "Freq" +
                                     lines(2) + "Leave" + lines(2) + "Arrive" + lines(2) + "A/L" + lines(3) +
                                     "Flt" + lines(2) + "Equip" + lines(3) + "M");
  EXPECT_EQ(FlightLineHeading().size(), 77u);
  const std::string results = ResultsHeading();
  EXPECT_EQ(results.size(), 77u);
  EXPECT_EQ(results.substr(72), "SC/NC");
  // Drawn from column 2 over lines shown from column 3: the names stand over
  // the start of their columns.
  const std::string line = ResultLine(1, Entry(kDenver));
  EXPECT_EQ(results.find("To"), 2u);
  EXPECT_EQ(results.find("From") - 1, line.find("CHICAGO"));
  EXPECT_EQ(results.find("A/L") - 1, line.find("UAL"));
  EXPECT_EQ(results.find('M', 60) - 1, line.find("B  "));
  const std::string general = FlightLine(1, Entry(kMidnightNoon));
  EXPECT_EQ(FlightLineHeading().find("Freq") - 1, general.find("X7"));
  EXPECT_EQ(FlightLineHeading().find("A/L") - 1, general.find("DEL"));
}

}  // namespace
}  // namespace tq::search
