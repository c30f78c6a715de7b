// Schedule files: the reader's refusals of unsound records (file:line), the
// forms it accepts, and the import of single legs into flights.csv rows or
// the reason each is left out.
#include "tools/ssim.h"

#include <gtest/gtest.h>

#include "data/tables.h"
#include "ssim_helpers.h"
#include "tools/ssim_files.h"
#include "tools/ssim_import.h"

namespace tq::tools {
namespace {

using testing::CarrierRecord;
using testing::HeaderRecord;
using testing::LegRecord;
using testing::RecordOf;
using testing::ScheduleText;

std::string Refusal(const std::string& text) {
  const auto wrong = ReadSchedule(text, "f.ssim", {});
  return wrong ? FormatError(*wrong) : "accepted";
}

TEST(ScheduleReader, UnsoundRecordsAreRefusedWithTheirLine) {
  const std::pair<std::vector<std::pair<int, std::string>>, std::string> cases[] = {
      {{{15, "32JAN27"}}, "f.ssim:3: bad date of period of operation from"},
      {{{15, "01XYZ27"}}, "f.ssim:3: bad date of period of operation from"},
      {{{22, "29FEB27"}}, "f.ssim:3: bad date of period of operation to"},
      {{{15, "01APR27"}}, "f.ssim:3: period of operation ends before it begins"},
      {{{29, "2      "}}, "f.ssim:3: bad days of operation"},
      {{{29, "       "}}, "f.ssim:3: bad days of operation"},
      {{{40, "2460"}}, "f.ssim:3: bad passenger departure time"},
      {{{62, "0860"}}, "f.ssim:3: bad passenger arrival time"},
      {{{6, "12A4"}}, "f.ssim:3: bad flight number"},
      {{{6, "0000"}}, "f.ssim:3: bad flight number"},
      {{{6, "    "}}, "f.ssim:3: bad flight number"},
      {{{48, "0600 "}}, "f.ssim:3: bad departure UTC variation"},
      {{{66, "+1500"}}, "f.ssim:3: bad arrival UTC variation"},
      {{{37, "   "}}, "f.ssim:3: bad departure station"},
      {{{55, "D N"}}, "f.ssim:3: bad arrival station"},
      {{{73, "   "}}, "f.ssim:3: bad aircraft type"},
      {{{3, "   "}}, "f.ssim:3: bad airline designator"},
      {{{194, "B"}}, "f.ssim:3: bad date variation"},
      {{{1, "9"}}, "f.ssim:3: unknown record type \"9\""},
      {{{36, "X"}}, "f.ssim:3: bad frequency rate"},
  };
  for (const auto& [fields, message] : cases) {
    const std::string got = Refusal(ScheduleText({LegRecord(fields)}));
    EXPECT_EQ(got.rfind(message, 0), 0u) << got << "\n  wanted " << message;
  }
  const std::pair<std::string, std::string> files[] = {
      {"", "f.ssim: empty file"},
      {"to,from,days\nDENVER,BOSTON,\n", "f.ssim:1: not a schedule file"},
      {HeaderRecord() + "\n" + CarrierRecord() + "\n" + LegRecord().substr(0, 199) + "\n",
       "f.ssim:3: a record of 199 characters, not 200"},
      {HeaderRecord() + "\n" + LegRecord() + "\n", "f.ssim:2: a flight leg record outside a carrier's"},
      {HeaderRecord() + "\n" + CarrierRecord("UA", "01JAN27", "31MAR27", "X") + "\n", "f.ssim:2: time mode"},
      {HeaderRecord() + "\n" + CarrierRecord("UA", "01JAN27", "31XXX27") + "\n",
       "f.ssim:2: bad date of schedule"},
      {HeaderRecord() + "\n\n" + CarrierRecord() + "\n", "f.ssim:2: an empty line where"},
      {HeaderRecord() + "\n" + std::string(199, '0') + "1\n",
       "f.ssim:2: a padding record must hold only zeros"},
  };
  for (const auto& [text, message] : files) {
    const std::string got = Refusal(text);
    EXPECT_EQ(got.rfind(message, 0), 0u) << got << "\n  wanted " << message;
  }
}

TEST(ScheduleReader, AcceptsTheFormsTheFormatAllows) {
  std::vector<ScheduleLeg> legs;
  ScheduleHandlers h;
  h.leg = [&](const ScheduleLeg& g) { legs.push_back(g); };
  const std::string zeros(200, '0');
  std::string text =
      ScheduleText({zeros, LegRecord({{6, "0012"}, {22, "00XXX00"}}), LegRecord({{6, "   7"}, {62, "2400"}}),
                    LegRecord({{29, " 2 4 6 "}, {193, "1A"}})});
  ASSERT_EQ(ReadSchedule(text, "f", h), std::nullopt);
  ASSERT_EQ(legs.size(), 3u);
  EXPECT_EQ(legs[0].number, 12);
  EXPECT_EQ(legs[0].periodTo, kOpenEndedDay);
  EXPECT_EQ(legs[1].number, 7);
  EXPECT_EQ(legs[1].arrivalMinutes, 1440);
  EXPECT_EQ(legs[2].days, 0x40 | 0x10 | 0x04);
  EXPECT_EQ(legs[2].departureDateVariation, 1);
  EXPECT_EQ(legs[2].arrivalDateVariation, -1);
  EXPECT_EQ(legs[0].departureUtcVariation, -360);
  // CRLF line ends, records without line ends, and pieces of any size.
  std::string crlf, blocks;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    crlf += text.substr(at, end - at) + "\r\n";
    blocks += text.substr(at, end - at);
    at = end + 1;
  }
  for (const std::string& form : {crlf, blocks}) {
    legs.clear();
    ScheduleReader reader("f", h);
    for (std::size_t at = 0; at < form.size(); at += 7)
      ASSERT_EQ(reader.Feed(form.substr(at, 7)), std::nullopt);
    ASSERT_EQ(reader.Finish(), std::nullopt);
    EXPECT_EQ(legs.size(), 3u);
  }
}

TEST(ScheduleReader, GzipIsInflatedAndACutStreamRefused) {
  // "hello\n" compressed by gzip -n.
  const std::string gz(
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\x48\xcd\xc9\xc9\xe7\x02\x00\x20\x30\x3a\x36\x06\x00\x00"
      "\x00",
      26);
  ASSERT_TRUE(IsGzip(gz));
  EXPECT_EQ(Gunzip(gz), "hello\n");
  EXPECT_EQ(Gunzip(gz + gz), "hello\nhello\n");
  EXPECT_EQ(Gunzip(gz.substr(0, 20)), std::nullopt);
  EXPECT_FALSE(IsGzip("1AIRLINE"));
}

// The row an import makes of these records (the week of Monday 4 January
// 2027), or the reason it is left out.
std::string Imported(const std::vector<std::string>& records, const ScheduleMap& map = {},
                     const std::string& carrier = CarrierRecord()) {
  ScheduleImport import(map);
  const auto wrong = ReadSchedule(ScheduleText(records, carrier), "f", import.Handlers("f"));
  if (wrong) return FormatError(*wrong);
  ImportReport report;
  const auto flights = import.Flights(DayNumber(2027, 1, 4), report);
  std::string out;
  for (const SourceFlight& f : flights) {
    const auto days = data::FrequencyEntry(f.frequency).text;
    out += CityText(f.to) + "," + CityText(f.from) + "," + std::string(days.substr(0, days.find(' '))) + "," +
           TimeText(f.leaveHour, f.leaveMinute) + "," + TimeText(f.arriveHour, f.arriveMinute) + "," +
           AirlineText(f.airline) + "," + std::to_string(f.number) + "," + EquipmentText(f.equipment) + "," +
           MealText(f.meal) + "\n";
  }
  for (std::size_t k = 0; k < kLeftOutKinds; ++k) {
    if (report.leftOut[k] > 0)
      out += "left out " + std::to_string(k) + " x" + std::to_string(report.leftOut[k]) + "\n";
  }
  return out;
}

std::string Left(LeftOut reason) { return "left out " + std::to_string(static_cast<int>(reason)) + " x1\n"; }

TEST(ScheduleImport, EachLegBecomesOneRowOrIsLeftOutForItsReason) {
  const std::string seg50 = RecordOf({{1, "4 UA  2230101J"}, {29, "AB050ORDDEN"}, {40, "AA 0100"}});
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{LegRecord()}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{29, "1 3 5  "}})}, "DENVER,CHICAGO-OHARE,135,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{29, "1234   "}})}, "DENVER,CHICAGO-OHARE,1234,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{29, "12345  "}})}, "DENVER,CHICAGO-OHARE,X67,07:00,08:32,UAL,223,D10,B\n"},
      // The period ends on Wednesday 6 January; another begins after the week.
      {{LegRecord({{22, "06JAN27"}})}, "DENVER,CHICAGO-OHARE,123,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{15, "11JAN27"}})}, Left(LeftOut::kNotInWeek)},
      // Every other week from the period's first: 28 December, 11 January ...
      {{LegRecord({{15, "28DEC26"}, {36, "2"}})}, Left(LeftOut::kNotInWeek)},
      {{LegRecord({{15, "04JAN27"}, {36, "2"}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"},
      // Leaving a day after the flight's date: Monday's flight leaves on Tuesday.
      {{LegRecord({{29, "1      "}, {193, "1"}})}, "DENVER,CHICAGO-OHARE,2,07:00,08:32,UAL,223,D10,B\n"},
      // Overnight: the record keeps the local times.
      {{LegRecord({{40, "2330"}, {62, "0105"}, {194, "1"}})},
       "DENVER,CHICAGO-OHARE,,23:30,01:05,UAL,223,D10,B\n"},
      {{LegRecord({{14, "F"}})}, Left(LeftOut::kNotPassenger)},
      {{LegRecord({{14, "C"}})}, Left(LeftOut::kNotPassenger)},
      {{LegRecord({{149, "L"}})}, Left(LeftOut::kCodeshare)},
      {{LegRecord(), seg50}, Left(LeftOut::kCodeshare)},
      {{LegRecord({{149, "X"}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UA*,223,D10,B\n"},
      {{LegRecord({{3, "WN"}, {149, "S"}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,SWA,223,D10,B\n"},
      {{LegRecord({{37, "XYZ"}})}, Left(LeftOut::kStation)},
      {{LegRecord({{55, "NYC"}})}, Left(LeftOut::kStation)},
      {{LegRecord({{37, "BUR"}, {55, "EWR"}})}, "NEWARK,BURBANK,,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{55, "ORD"}})}, Left(LeftOut::kSameCity)},
      {{LegRecord({{3, "ZZ"}})}, Left(LeftOut::kAirline)},
      {{LegRecord({{73, "738"}})}, Left(LeftOut::kEquipment)},
      {{LegRecord({{6, "9000"}})}, Left(LeftOut::kFlightNumber)},
      {{LegRecord({{40, "0000"}, {62, "0000"}})}, Left(LeftOut::kDeletedTimes)},
      {{LegRecord(), LegRecord({{10, "02"}})},
       "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n" + Left(LeftOut::kDuplicate)},
      {{LegRecord({{101, "K"}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"},
      {{LegRecord({{101, "M LD"}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,L\n"},
      {{LegRecord({{101, "M "}})}, "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,\n"},
  };
  for (const auto& [records, row] : cases) {
    EXPECT_EQ(Imported(records), row) << records.front();
  }
}

TEST(ScheduleImport, UtcTimesBecomeLocalWithTheirDays) {
  // 03:00 UTC on Monday is 21:00 on Sunday in Chicago.
  const std::string carrier = CarrierRecord("UA", "01JAN27", "31MAR27", "U");
  EXPECT_EQ(Imported({LegRecord({{29, "1      "}, {40, "0300"}, {62, "0432"}})}, {}, carrier),
            "DENVER,CHICAGO-OHARE,7,21:00,21:32,UAL,223,D10,B\n");
  EXPECT_EQ(Imported({LegRecord({{40, "1300"}, {62, "1532"}})}, {}, carrier),
            "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n");
}

TEST(ScheduleImport, AMapFileNamesWhatCodesStandFor) {
  ScheduleMap map;
  std::vector<SourceError> errors;
  ParseScheduleMap(
      "kind,code,as\nequipment,738,73S\nstation,XYZ,new york-newark\nairline,ZZ,CON\n"
      "station,ABC,DEN\n",
      "map.csv", map, errors);
  ASSERT_TRUE(errors.empty()) << FormatError(errors.front());
  EXPECT_EQ(Imported({LegRecord({{73, "738"}, {37, "XYZ"}, {3, "ZZ"}, {55, "ABC"}})}, map),
            "DENVER,NEWARK,,07:00,08:32,CON,223,73S,B\n");
  const std::pair<std::string, std::string> wrong[] = {
      {"plane,738,73S\n", "map.csv:1: unknown kind \"plane\""},
      {"equipment,738,A320\n", "map.csv:1: \"A320\" is no equipment"},
      {"station,XYZ,CHICAGO-ALL\n", "map.csv:1: \"CHICAGO-ALL\" is no station"},
      {"kind,code,as\nairline,ZZ\n", "map.csv:2: expected three fields"},
  };
  for (const auto& [text, message] : wrong) {
    errors.clear();
    ParseScheduleMap(text, "map.csv", map, errors);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(FormatError(errors[0]).rfind(message, 0), 0u) << FormatError(errors[0]);
  }
}

TEST(ScheduleImport, TheSummaryCountsReasonsAndNamesRescuableCodes) {
  ScheduleImport import({});
  ASSERT_EQ(ReadSchedule(ScheduleText({LegRecord(), LegRecord({{73, "738"}}),
                                       LegRecord({{6, " 224"}, {73, "738"}}), LegRecord({{14, "F"}})}),
                         "f.ssim", import.Handlers("f.ssim")),
            std::nullopt);
  ImportReport report;
  EXPECT_EQ(import.Flights(DayNumber(2027, 1, 4), report).size(), 1u);
  const auto lines = ReportLines(report);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "read 4 legs: 1 imported, 3 left out");
  EXPECT_EQ(lines[1], "  not scheduled passenger service: 1 leg, e.g. f.ssim:6 (UA 223 service F)");
  EXPECT_EQ(lines[2],
            "  aircraft type not in the equipment table: 2 legs, e.g. f.ssim:4 (equipment 738), "
            "f.ssim:5 (equipment 738)");
  EXPECT_EQ(lines[4], "    equipment 738: 2 legs");
}

// Legs are kept compactly (a line as its step from the leg before, the
// file from where its legs begin): examples must still name the right file
// and line, after a gap of more lines than a step holds and across files.
TEST(ScheduleImport, ExamplesNameTheirFileAndLineAfterLongGapsAndAcrossFiles) {
  ScheduleImport import({});
  std::vector<std::string> first = {LegRecord()};
  first.insert(first.end(), 70000, LegRecord({{14, "F"}}));
  first.push_back(LegRecord({{6, " 300"}, {15, "01JUN2730JUN27"}}));
  ASSERT_EQ(ReadSchedule(ScheduleText(first), "a.ssim", import.Handlers("a.ssim")), std::nullopt);
  ASSERT_EQ(ReadSchedule(ScheduleText({}), "empty.ssim", import.Handlers("empty.ssim")), std::nullopt);
  ASSERT_EQ(ReadSchedule(ScheduleText({LegRecord(), LegRecord({{6, " 301"}, {15, "01JUN2730JUN27"}})}),
                         "b.ssim", import.Handlers("b.ssim")),
            std::nullopt);
  ImportReport report;
  ASSERT_EQ(import.Flights(DayNumber(2027, 1, 4), report).size(), 1u);
  const auto places = [&report](LeftOut reason) {
    std::string out;
    for (const ImportExample& e : report.examples[static_cast<std::size_t>(reason)]) out += e.place + " ";
    return out;
  };
  EXPECT_EQ(places(LeftOut::kNotInWeek), "a.ssim:70004 b.ssim:4 ");
  EXPECT_EQ(places(LeftOut::kDuplicate), "b.ssim:3 ");
  EXPECT_EQ(report.leftOut[static_cast<std::size_t>(LeftOut::kNotPassenger)], 70000u);
}

TEST(ScheduleImport, ThePeriodComesFromTheCarriersValidity) {
  const std::pair<std::pair<int, int>, data::DatabasePeriod> cases[] = {
      {{DayNumber(2027, 1, 1), DayNumber(2027, 3, 31)}, {1, 3, 27}},
      {{DayNumber(2026, 11, 15), DayNumber(2027, 2, 15)}, {11, 2, 27}},
      {{DayNumber(1989, 4, 2), kOpenEndedDay}, {4, 3, 90}},
      {{DayNumber(2027, 1, 1), DayNumber(2029, 6, 30)}, {1, 12, 27}},
  };
  for (const auto& [validity, period] : cases) {
    EXPECT_EQ(PeriodOfValidity(validity.first, validity.second), period);
  }
  EXPECT_EQ(FirstMonday({1, 3, 27}), DayNumber(2027, 1, 4));
  EXPECT_EQ(FirstMonday({12, 2, 27}), DayNumber(2026, 12, 7));
  EXPECT_EQ(ScheduleDate(DayNumber(1989, 4, 2)), "02APR89");
  EXPECT_EQ(WeekdayOfDay(DayNumber(2027, 1, 4)), 1);
}

}  // namespace
}  // namespace tq::tools
