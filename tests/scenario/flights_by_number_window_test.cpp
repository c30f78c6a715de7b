// The F5 "SEARCH" command on the virtual screen: the panel fields typed in,
// the refusals with their messages and the field they return to, the list
// of legs and the whole flight placed among the selected flights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "reference/f5_menu.h"
#include "reference/flights_by_number.h"
#include "scenario/scenario.h"

namespace tq::reference {
namespace {

constexpr int kDenver = 43, kChicago = 29, kBoston = 17;
constexpr int kUnited = 104;

data::FlightRecord Record(int origin, int departHour, int arriveHour, int number) {
  data::FlightRecord r;
  r.origin = origin;
  r.frequency = data::FrequencyIndexByText("X7");
  r.departHour = departHour;
  r.arriveHour = arriveHour;
  r.airline = kUnited;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(number);
  r.equipment = 8;
  return r;
}

void WriteFile(testing::Scenario& s, int city, const std::vector<data::FlightRecord>& records) {
  std::string bytes = data::EncodeHeader(static_cast<int>(records.size()));
  for (const auto& r : records) {
    bytes += data::EncodeRecord(r);
  }
  s.Dir().Write(data::FlightFileNameOf(city), bytes);
}

// UAL 77 flies BOSTON - CHICAGO - DENVER.
void ThroughFlight(testing::Scenario& s) {
  WriteFile(s, kDenver, {Record(kChicago, 10, 12, 77)});
  WriteFile(s, kChicago, {Record(kBoston, 7, 9, 77)});
  WriteFile(s, kBoston, {});
}

bool RunSearch(testing::Scenario& s) {
  return s.Drive([](state::State& state, state::Rooms& rooms) { FlightsByNumber(state, rooms); });
}

std::string Error(const std::string& message) { return "~W=Error1,NOWAIT,TXT1=" + message + "/"; }

TEST(FlightsByNumberWindow, AThroughFlightFromItsLastCityIsPlacedLegByLeg) {
  testing::Scenario s;
  ThroughFlight(s);
  s.Type("\"DENVER\" ENTER \"UAL\" \"77\" F10");
  EXPECT_FALSE(RunSearch(s));  // the list waits for a key
  EXPECT_EQ(s.Row(13, 3, 76), " DENVER           CHICAGO-OHARE    X7    10:00A 12:00P  UAL    77   D10     ")
      << s.Dump();
  EXPECT_EQ(s.Row(14, 3, 76), " CHICAGO-OHARE    BOSTON           X7     7:00A  9:00A  UAL    77   D10     ");
  EXPECT_NE(s.Row(25).find("Flights by Airline and Flight Number"), std::string::npos);

  testing::Scenario t;
  ThroughFlight(t);
  t.Type("\"DENVER\" ENTER \"UAL\" \"77\" F10 ENTER");
  EXPECT_TRUE(RunSearch(t)) << t.Dump();
  EXPECT_EQ(t.Row(14, 3, 70), " DENVER           CHICAGO-OHARE    10:00A 12:00P  UAL    77   D10     ")
      << t.Dump();
  EXPECT_EQ(t.Row(15, 3, 70), " CHICAGO-OHARE    BOSTON            7:00A  9:00A  UAL    77   D10     ");
  EXPECT_EQ(t.Row(16, 3, 76), std::string(76, ' '));
  EXPECT_EQ(t.State().panelFields[static_cast<std::size_t>(PanelField::kAirline)], "UAL");
  EXPECT_EQ(t.State().panelFields[static_cast<std::size_t>(PanelField::kFlightNumber)], "77  ");
}

TEST(FlightsByNumberWindow, RefusalsReturnToTheirField) {
  struct Case {
    const char* what;
    const char* keys;
    std::string message;
    int row, column;  // the field the cursor is back in
  };
  // A three-letter airline and a four-digit number fill their fields, which
  // checks them at once and moves on.
  const std::vector<Case> cases = {
      {"number 0", "\"DENVER\" TAB \"UAL\" \"0\" F10", Error("   FLIGHT # ILLEGAL - REENTER"), 6, 75},
      {"number 9000", "TAB \"UAL\" \"9000\"", Error("   FLIGHT # ILLEGAL - REENTER"), 6, 75},
      {"number 0 on Enter", "TAB \"UAL\" \"0\" ENTER", Error("   FLIGHT # ILLEGAL - REENTER"), 6, 75},
      {"blank number", "TAB \"UAL\" F10", Error("  FLIGHT NUMBER MUST BE ENTERED"), 6, 75},
      {"blank airline", "TAB TAB \"12\" F10", Error("      AIRLINE MUST BE ENTERED"), 5, 75},
      {"unknown airline", "TAB \"QQQ\"", Error("    AIRLINE NOT FOUND-REENTER"), 5, 75},
      {"unknown city", "\"XYZZY\" ENTER", Error("     CITY NOT FOUND-REENTER "), 3, 63},
      {"-ALL city", "\"CHICAGO-ALL\" TAB \"UAL\" \"12\" F10", Error("     CANNOT SEARCH -ALL CITY"), 3, 63},
  };
  for (const Case& c : cases) {
    testing::Scenario s;
    s.Type(c.keys);
    EXPECT_FALSE(RunSearch(s)) << c.what;
    EXPECT_TRUE(s.Sent(c.message)) << c.what << "\n" << s.Dump();
    EXPECT_EQ(s.State().errorWindowOpen, 1) << c.what;
    EXPECT_EQ(s.Screen().row, c.row) << c.what;
    EXPECT_EQ(s.Screen().col, c.column) << c.what;
  }
}

TEST(FlightsByNumberWindow, BlankNumberOnEnterStaysWithoutAMessage) {
  testing::Scenario s;
  s.Type("TAB TAB ENTER");
  EXPECT_FALSE(RunSearch(s));
  EXPECT_EQ(s.Screen().row, 6);
  EXPECT_EQ(s.Screen().col, 75);
  EXPECT_EQ(s.State().errorWindowOpen, 0);
}

TEST(FlightsByNumberWindow, WithoutACityANumberNobodyFlies) {
  testing::Scenario s;
  ThroughFlight(s);
  state::LoadedData loaded;
  auto& airlcity = loaded.indexFiles[static_cast<int>(state::IndexFile::kAirlineCity)];
  airlcity = {0, 218, kUnited, 4, kBoston, kChicago, kDenver};
  s.State().data = loaded;
  s.Type("TAB \"UAL\" \"1234\" F10");
  EXPECT_FALSE(RunSearch(s));
  EXPECT_EQ(s.Row(13, 3, 76), std::string(32, ' ') + "FLIGHT NOT FOUND" + std::string(28, ' ')) << s.Dump();
  EXPECT_EQ(s.Row(14, 2, 1), "\xC0");  // the window ends at row 14

  // Enter on it places nothing.
  testing::Scenario t;
  ThroughFlight(t);
  t.State().data = loaded;
  t.Type("TAB \"UAL\" \"1234\" F10 ENTER");
  EXPECT_TRUE(RunSearch(t));
  EXPECT_EQ(t.Row(14, 3, 76), std::string(76, ' ')) << t.Dump();

  // The through flight's number is found over the airline's cities.
  testing::Scenario u;
  ThroughFlight(u);
  u.State().data = loaded;
  u.Type("TAB \"UAL\" \"77\" F10");
  EXPECT_FALSE(RunSearch(u));
  EXPECT_EQ(u.Row(13, 4, 6), "DENVER") << u.Dump();
  EXPECT_EQ(u.Row(14, 4, 7), "CHICAGO");
}

TEST(FlightsByNumberWindow, AltPInTheListOpensThePrintMenu) {
  testing::Scenario s;
  ThroughFlight(s);
  s.Type("\"DENVER\" ENTER \"UAL\" \"77\" F10 ALTP");
  EXPECT_FALSE(RunSearch(s));
  EXPECT_TRUE(s.Sent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/")) << s.Dump();
}

TEST(FlightsByNumberWindow, EscapeLeavesTheCommand) {
  testing::Scenario s;
  s.Type("\"DEN\" ESC");
  EXPECT_TRUE(RunSearch(s));
  EXPECT_EQ(s.Screen().row, 3);
  EXPECT_EQ(s.Screen().col, 63);
  EXPECT_EQ(s.Row(8, 59, 8), "SEARCH  ");
  EXPECT_EQ(s.Row(25, 2, 75), "   F1-HELP   F2-CITIES   F3-AIRLINES  F10-SEARCH   ESC-RETURN   ALT-P-PRINT");
}

}  // namespace
}  // namespace tq::reference
