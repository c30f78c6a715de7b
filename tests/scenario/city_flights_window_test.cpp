// The F5 "VIEW" command on the virtual screen: a city chosen from the city
// list, its flights in a window whose size follows the record count, the
// page keys, a -ALL city refused for two seconds, a chosen line placed, and
// F9 handing the record over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "reference/city_flights.h"
#include "scenario/scenario.h"
#include "search/flight_lines.h"

namespace tq::reference {
namespace {

constexpr int kDenver = 43, kChicagoAll = 31;

// Flight i (1 to n) leaves CHICAGO-OHARE at 6:00 plus i minutes.
void WriteFlights(testing::Scenario& s, int city, int count) {
  std::string bytes = data::EncodeHeader(count);
  for (int i = 1; i <= count; ++i) {
    data::FlightRecord r;
    r.origin = 29;
    r.departHour = 6 + i / 60 % 12;
    r.departMinute = i % 60;
    r.arriveHour = 20;
    r.airline = 104;
    std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(i);
    r.equipment = 8;
    bytes += data::EncodeRecord(r);
  }
  s.Dir().Write(data::FlightFileNameOf(city), bytes);
}

// Keys that pick entry k of the city list.
std::string PickCity(int k) {
  std::string keys;
  for (int i = 1; i < k; ++i) {
    keys += "DOWN ";
  }
  return keys + "ENTER ";
}

// The flight number shown on a list row.
int NumberOnRow(const testing::Scenario& s, int row) {
  const std::string digits = s.Row(row, 3 + 61, 4);
  return std::stoi(digits);
}

bool View(testing::Scenario& s) {
  return s.Drive([](state::State& state, state::Rooms& rooms) { ViewCityFlights(state, rooms); });
}

TEST(CityFlightsWindow, SevenRecordsFillRowsTwelveToTwenty) {
  testing::Scenario s;
  WriteFlights(s, kDenver, 7);
  s.Type(PickCity(kDenver));
  EXPECT_FALSE(View(s));
  for (int row = 13; row <= 19; ++row) {
    EXPECT_EQ(NumberOnRow(s, row), row - 12) << s.Dump();
  }
  EXPECT_EQ(s.Row(20, 2, 1), "\xC0") << s.Dump();
  EXPECT_EQ(s.Row(25, 2, 77),
            " Point to FLIGHT-Press Enter to Select, F9 to Delete/Modify or ALT-P to Print");
  EXPECT_EQ(s.State().form.toIndex, kDenver);
}

TEST(CityFlightsWindow, PagesFollowTheRecordCount) {
  struct Case {
    int records;
    const char* keys;
    int firstNumber;  // the first line shown
    int bottom;       // the window's bottom row
  };
  const std::vector<Case> cases = {
      {550, "CTRLEND", 276, 23},        {600, "CTRLEND", 551, 23},
      {280, "CTRLPGDN", 276, 18},       {600, "CTRLPGDN CTRLPGDN CTRLPGUP", 276, 23},
      {600, "CTRLEND CTRLHOME", 1, 23}, {100, "CTRLEND", 1, 23},
  };
  for (const Case& c : cases) {
    testing::Scenario s;
    WriteFlights(s, kDenver, c.records);
    s.Type(PickCity(kDenver) + c.keys);
    EXPECT_FALSE(View(s)) << c.records << " " << c.keys;
    EXPECT_EQ(NumberOnRow(s, 13), c.firstNumber) << c.records << " " << c.keys << "\n" << s.Dump();
    EXPECT_EQ(s.Row(c.bottom, 2, 1), "\xC0") << c.records << " " << c.keys << "\n" << s.Dump();
  }
}

TEST(CityFlightsWindow, AChosenLineGoesAfterTheUsedRows) {
  testing::Scenario s;
  WriteFlights(s, kDenver, 20);
  for (int row = 14; row <= 16; ++row) {
    s.Machine().screen.Locate(row, 3);
    s.Machine().screen.Print(" BOSTON");
  }
  s.Type(PickCity(kDenver) + "DOWN DOWN ENTER");
  EXPECT_TRUE(View(s));
  EXPECT_EQ(s.Row(17, 3, 70), " DENVER           CHICAGO-OHARE     6:03A  8:00P  UAL     3   D10     ")
      << s.Dump();
  EXPECT_EQ(s.Row(18, 3, 10), std::string(10, ' '));
}

TEST(CityFlightsWindow, AnAllCityIsRefusedForTwoSeconds) {
  testing::Scenario s;
  s.Type(PickCity(kChicagoAll));
  const auto before = s.Machine().clock.Millis();
  EXPECT_FALSE(View(s));
  EXPECT_GE(s.Machine().clock.Millis() - before, 2000);
  // The city list is open again.
  EXPECT_NE(s.Row(25).find("Select TO City From List"), std::string::npos) << s.Dump();
  EXPECT_NE(s.Row(2).find("CITIES"), std::string::npos);
}

TEST(CityFlightsWindow, FNineOpensTheRecordEditorOnTheChosenFlight) {
  testing::Scenario s;
  WriteFlights(s, kDenver, 300);
  s.Type(PickCity(kDenver) + "CTRLPGDN DOWN F9");
  EXPECT_FALSE(View(s));  // the editor waits for a key
  EXPECT_EQ(s.Row(25, 2, 23), "       F1-HELP    F3-AI") << s.Dump();
  EXPECT_EQ(s.Row(3, 63, 16), "DENVER          ") << s.Dump();
  EXPECT_EQ(s.Row(5, 75, 3), "UAL");
  EXPECT_EQ(s.Row(6, 75, 4), "277 ");  // record 277: page 2, second line

  testing::Scenario t;
  WriteFlights(t, kDenver, 300);
  t.Type(PickCity(kDenver) + "CTRLPGDN DOWN F9 ESC");
  EXPECT_TRUE(View(t)) << t.Dump();
}

TEST(CityFlightsWindow, ACityWithoutFlightsGivesAnEmptyList) {
  testing::Scenario s;
  s.Type(PickCity(1) + "ENTER");  // ACAPULCO has no flight file
  EXPECT_TRUE(View(s)) << s.Dump();
  EXPECT_FALSE(std::filesystem::exists(s.Dir().Path() / data::FlightFileNameOf(1)));  // nothing is created

  testing::Scenario t;
  t.Type(PickCity(1));
  EXPECT_FALSE(View(t));
  EXPECT_EQ(t.Row(13, 2, 1), "\xC0") << t.Dump();  // rows 12 and 13
}

TEST(CityFlightsWindow, AltPOpensThePrintMenu) {
  testing::Scenario s;
  WriteFlights(s, kDenver, 300);
  s.Type(PickCity(kDenver) + "ALTP");
  EXPECT_FALSE(View(s));
  EXPECT_TRUE(s.Sent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/")) << s.Dump();
}

// A paged list of an airport listed under two names, chosen by its second
// name, prints each flight's city as the screen shows it: the name chosen,
// not the name of the file the records come from.
TEST(CityFlightsWindow, APagedListPrintsTheCityAsShown) {
  constexpr int kBurbank = 19, kLosAngelesBur = 97;
  testing::Scenario s;
  WriteFlights(s, kBurbank, 12);
  auto& print = s.State().print;
  print.titleOption = print.selectionOption = false;
  s.Type(PickCity(kLosAngelesBur) + "ALTP ENTER \"R\" ENTER");
  EXPECT_FALSE(View(s)) << s.Dump();  // the list waits for a key
  EXPECT_EQ(s.Row(13, 3, 16), " LOS ANGELES-BUR") << s.Dump();
  const std::string printed = s.Dir().Read("PRINTER.TXT");
  std::string expected = " To---------------From-------------Freq--Leave--Arrive--A/L---Flt--Equip---M\n";
  for (int i = 1; i <= 12; ++i) {
    const std::string number = std::to_string(i);
    expected += " LOS ANGELES-BUR  CHICAGO-OHARE           6:" + std::string(i < 10 ? "0" : "") + number +
                "A  8:00P  UAL  " + std::string(4 - number.size(), ' ') + number + "   D10     \n";
  }
  for (int line = 14; line <= 66; ++line) {
    expected += "\n";
  }
  EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace tq::reference
