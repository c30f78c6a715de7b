// The record editor's field checks as tables: frequencies, times, flight
// numbers and meals; the fields taken from a flight line; the record bytes
// the checked values become.
#include "maintenance/record_fields.h"

#include <gtest/gtest.h>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/flight_lines.h"

namespace tq::maintenance {
namespace {

// The rules and the table lookup are checked apart because a field can pass the first and still
// have no number: "X1234" is well formed, yet FrequencyNumber finds no entry for it. Entries count
// from 1, so 0 is free to stand for a refusal.
TEST(RecordFields, Frequencies) {
  struct Case {
    const char* five;  // _ for a blank
    bool rules;
    int entry;  // 0: refused
  };
  const Case cases[] = {
      {"1357_", true, data::FrequencyIndexByText("1357")},
      {"1_3__", false, 0},  // a gap
      {"31___", false, 0},  // not ascending
      {"X1234", true, 0},   // passes the rules, but no table entry
      {"12345", false, 0},  // a fifth day without X
      {"_____", true, 1},   // every day
      {"X7___", true, data::FrequencyIndexByText("X7")},
      {"X67__", true, data::FrequencyIndexByText("X67")},
      {"X____", true, 0},   // a prefix of X1, not a frequency
      {"_1_3_", true, 0},   // a leading blank
      {"1X___", true, 0},   // X after a day
      {"8____", false, 0},  // no eighth day
      {"11___", false, 0},  // a day twice
      {"7____", true, data::FrequencyIndexByText("7")},
      {"2467_", true, data::FrequencyIndexByText("2467")},
  };
  for (const Case& c : cases) {
    // The underscores become blanks here, so a row shows its trailing blanks and a failure message
    // prints the readable form.
    std::string five(c.five);
    for (char& ch : five) {
      ch = ch == '_' ? ' ' : ch;
    }
    EXPECT_EQ(FrequencyRulesPass(five), c.rules) << c.five;
    EXPECT_EQ(FrequencyNumber(five).value_or(0), c.entry) << c.five;
  }
}

TEST(RecordFields, Times) {
  struct Case {
    const char* six;
    bool passes;
    int hhmm;  // -1: no value (deleted or refused)
  };
  // Midnight and noon are the edge cases of the 12-hour clock: 12:30A becomes 30 and 12:30P stays
  // 1230, while 01:15P gains 12 hours and becomes 1315. 00:00A passes the check but yields no
  // value, because it is how a user asks for a deletion; the passes column tells it from a refused
  // entry such as 13:00A.
  const Case cases[] = {
      {"12:30A", true, 30},   {"12:30P", true, 1230}, {"01:15P", true, 1315}, {" 1:15P", true, 1315},
      {"10:30A", true, 1030}, {"11:59P", true, 2359}, {"00:00A", true, -1},   {" 0:00A", true, -1},
      {"13:00A", false, -1},  {"12:60P", false, -1},  {"12:30 ", false, -1},  {"1 :30A", false, -1},
      {"12.30A", false, -1},  {"12:3AP", false, -1},  {" 7:5 A", false, -1},  {"      ", false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeFieldPasses(c.six), c.passes) << c.six;
    EXPECT_EQ(TimeValue(c.six).value_or(-1), c.hhmm) << c.six;
  }
  // HourOfTime gives the hour as typed and ignores the A or P, so 7:05P is 7 and not 19.
  EXPECT_EQ(HourOfTime("00:00A"), 0);
  EXPECT_EQ(HourOfTime(" 7:05P"), 7);
}

TEST(RecordFields, FlightNumbersAndMeals) {
  struct Case {
    const char* four;
    int value;  // 0: refused
  };
  // Blanks around the digits are accepted, a blank between them is not. 8999 passes while 9000 and
  // 0000 are refused.
  const Case numbers[] = {{"45  ", 45}, {" 45 ", 45}, {"123 ", 123}, {"8999", 8999}, {"9000", 0},
                          {"0000", 0},  {"    ", 0},  {"4 5 ", 0},   {"1   ", 1}};
  for (const Case& c : numbers) {
    EXPECT_EQ(FlightNumberValue(c.four).value_or(0), c.value) << c.four;
  }
  // FlightNumberRead merely reads the digits: it returns 0 for "0000", which FlightNumberValue
  // refuses above.
  EXPECT_EQ(FlightNumberRead("0000"), 0);
  EXPECT_EQ(FlightNumberRead("12  "), 12);
  // A blank meal is a valid choice with number 1, so 0 can mean refused. Lower case is not folded:
  // "b" is refused.
  const std::pair<const char*, int> meals[] = {{" ", 1}, {"B", 2}, {"L", 3}, {"D", 4},
                                               {"S", 5}, {"X", 0}, {"b", 0}};
  for (const auto& [meal, number] : meals) {
    EXPECT_EQ(MealNumber(meal).value_or(0), number) << meal;
  }
}

// A flight entry (12 symbols) of a city and a record.
std::string Entry(int city, const data::FlightRecord& r) {
  return data::EncodeSymbol(city) + data::EncodeRecord(r);
}

TEST(RecordFields, FieldsComeFromTheFlightLine) {
  data::FlightRecord r;
  r.origin = data::CityIndexByName("CHICAGO-OHARE");
  r.frequency = data::FrequencyIndexByText("X7");
  r.departHour = 7, r.departMinute = 5, r.arriveHour = 13, r.arriveMinute = 40;
  r.airline = data::AirlineIndexByCode("UAL");
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(45);
  r.equipment = data::EquipmentIndexByCode("D10");
  r.meal = 2;
  // The line comes from the search code itself, so a shift of its columns that FieldsOfLine does
  // not follow shows up here. The entry's own city comes first and the record's origin second.
  const std::string line = search::FlightLine(1, Entry(43, r));
  const LineFields f = FieldsOfLine(line);
  EXPECT_EQ(f.firstCity, "DENVER          ");
  EXPECT_EQ(f.secondCity, "CHICAGO-OHARE   ");
  EXPECT_EQ(f.text,
            (std::array<std::string, kFieldCount>{"X7   ", " 7:05A", " 1:40P", "UAL", " 45 ", "D10", "B"}));

  // A deleted record shows 00:00A in both time fields, the same text that TimeValue turns into no
  // value.
  const LineFields deleted = FieldsOfLine(search::FlightLine(1, Entry(43, data::Deleted(r))));
  EXPECT_EQ(deleted.text[1], "00:00A");
  EXPECT_EQ(deleted.text[2], "00:00A");
  // Four digits fill the whole field, where 45 stood as " 45 " with a blank on either side.
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(1234);
  EXPECT_EQ(FieldsOfLine(search::FlightLine(1, Entry(43, r))).text[4], "1234");
}

TEST(RecordFields, ValuesBecomeTheRecordBytes) {
  struct Case {
    int number;
    int hundreds, units;
  };
  // A number below 100 is stored with 99 as its hundreds: 45 becomes 99 and 45, while 100 becomes
  // 1 and 0. The marker can't clash with a real number, since the highest one accepted, 8999, has
  // 89 as its hundreds.
  const Case cases[] = {{45, 99, 45}, {123, 1, 23}, {8999, 89, 99}, {100, 1, 0}, {1, 99, 1}};
  for (const Case& c : cases) {
    RecordValues v;
    v.frequency = data::FrequencyIndexByText("135");
    v.leaveHhmm = 30;     // 12:30A
    v.arriveHhmm = 1315;  // 01:15P
    v.airline = data::AirlineIndexByCode("DEL");
    v.number = c.number;
    v.equipment = data::EquipmentIndexByCode("M80");
    v.meal = 4;
    const std::string bytes = RecordSymbols(v);
    ASSERT_EQ(bytes.size(), 10u);
    // RecordSymbols leaves out the origin, so its ten bytes need one city symbol in front before
    // DecodeRecord can read them. City 9 is arbitrary and is not checked.
    const data::FlightRecord r = data::DecodeRecord(data::EncodeSymbol(9) + bytes);
    EXPECT_EQ(r.frequency, v.frequency);
    EXPECT_EQ(r.departHour, 0);
    EXPECT_EQ(r.departMinute, 30);
    EXPECT_EQ(r.arriveHour, 13);
    EXPECT_EQ(r.arriveMinute, 15);
    EXPECT_EQ(r.airline, v.airline);
    EXPECT_EQ(r.numberHundreds, c.hundreds) << c.number;
    EXPECT_EQ(r.numberUnits, c.units) << c.number;
    EXPECT_EQ(r.equipment, v.equipment);
    EXPECT_EQ(r.meal, 4);
  }
  // Deletion overwrites offsets 2 to 5 and keeps the origin, the frequency and everything after
  // the times.
  const std::string marked = MarkedDeleted(std::string("ABCDEFGHIJK"));
  EXPECT_EQ(marked, "AB!!!!GHIJK");
}

}  // namespace
}  // namespace tq::maintenance
