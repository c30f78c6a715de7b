// Reading flights.csv and cities.csv: every field rule and the file:line of
// each refusal.
#include "tools/source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "data/tables.h"
#include "tools/csv.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

using testing::SourceOf;

TEST(FlightsSource, FieldsBecomeTablePositions) {
  const Source s = SourceOf(
      "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
      "denver,chicago-ohare,x7,14:10,15:45,CON,1215,733,\n"
      "\n"
      "LOS ANGELES-BUR,NEWARK,135,23:59,00:00,AIR,5,#75,S\n"
      "BURBANK,OAKLAND,4567,00:00,00:00,#9,8999,BEC,d\n");
  ASSERT_EQ(s.flights.size(), 4u);
  const SourceFlight& a = s.flights[0];
  // The header puts the destination first, so DENVER in the first column is "to" and CHICAGO-OHARE
  // is "from".
  EXPECT_EQ(a.to, 43);
  EXPECT_EQ(a.from, 29);
  EXPECT_EQ(a.frequency, 1);
  EXPECT_EQ(a.leaveHour * 100 + a.leaveMinute, 700);
  EXPECT_EQ(a.airline, 104);
  EXPECT_EQ(a.number, 223);
  EXPECT_EQ(a.equipment, data::EquipmentIndexByCode("D10"));
  EXPECT_EQ(a.meal, 2);
  EXPECT_EQ(a.line, 2);
  EXPECT_EQ(s.flights[1].frequency, data::FrequencyIndexByText("X7"));
  // An empty meal field is entry 1, not 0; B gives 2 and a lower-case d gives 4.
  EXPECT_EQ(s.flights[1].meal, 1);
  // The blank line makes no flight but still counts as a line: the header is 1, the first two rows
  // are 2 and 3, the blank is 4, and this row is 5.
  EXPECT_EQ(s.flights[2].line, 5);
  EXPECT_EQ(s.flights[2].to, 97);
  EXPECT_EQ(s.flights[2].airline, 4);  // a bare AIR is entry 4
  // A number sign followed by digits picks the table entry by position instead of by code, here
  // for equipment and in the next row for the airline.
  EXPECT_EQ(s.flights[2].equipment, 75);
  EXPECT_EQ(s.flights[3].airline, 9);
  EXPECT_EQ(s.flights[3].equipment, 36);  // the first BEC
  EXPECT_EQ(s.flights[3].meal, 4);
}

TEST(FlightsSource, AirportCodesDesignatorsAndDaysAsDigitsAreTaken) {
  const Source s = SourceOf(
      "DEN,ord,12345,07:00,08:32,UA,223,D10,B\n"
      "BUR,EWR,1234567,07:00,08:32,aa,1,D10,\n"
      "DENVER,BOSTON,531,07:00,08:32,DL,2,D10,\n");
  ASSERT_EQ(s.flights.size(), 3u);
  EXPECT_EQ(s.flights[0].to, 43);
  EXPECT_EQ(s.flights[0].from, 29);
  EXPECT_EQ(s.flights[0].frequency, data::FrequencyIndexByText("X67"));
  EXPECT_EQ(s.flights[0].airline, 104);
  EXPECT_EQ(s.flights[1].to, 19);
  EXPECT_EQ(s.flights[1].from, 123);
  EXPECT_EQ(s.flights[1].frequency, 1);
  EXPECT_EQ(s.flights[1].airline, 1);
  EXPECT_EQ(s.flights[2].frequency, data::FrequencyIndexByText("135"));
  EXPECT_EQ(s.flights[2].airline, data::AirlineIndexByCode("DEL"));
  std::vector<SourceError> errors;
  SourceOf("DENVER,CHI,,07:00,08:00,UAL,1,D10,\n", &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(FormatError(errors[0]), "flights.csv:2: a -ALL city has no flights of its own");
}

TEST(FlightsSource, EveryWrongFieldIsNamedWithItsLine) {
  struct Case {
    const char* row;
    std::string message;
  };
  const std::string kDaysForms =
      "(empty for every day; the days as digits, Monday = 1, such as 135 or 12345; "
      "or X and the days without flights, such as X7)";
  const Case cases[] = {
      {"DENVR,BOSTON,,07:00,08:00,UAL,1,D10,", "flights.csv:2: unknown city \"DENVR\" (to)"},
      {"DENVER,BOSTN,,07:00,08:00,UAL,1,D10,", "flights.csv:2: unknown city \"BOSTN\" (from)"},
      {"CHICAGO-ALL,BOSTON,,07:00,08:00,UAL,1,D10,", "flights.csv:2: a -ALL city has no flights of its own"},
      {"BURBANK,LOS ANGELES-BUR,,07:00,08:00,UAL,1,D10,", "flights.csv:2: a flight from a city to itself"},
      {"DENVER,BOSTON,113,07:00,08:00,UAL,1,D10,", "flights.csv:2: unknown days \"113\" " + kDaysForms},
      {"DENVER,BOSTON,8,07:00,08:00,UAL,1,D10,", "flights.csv:2: unknown days \"8\" " + kDaysForms},
      {"DENVER,BOSTON,,24:00,08:00,UAL,1,D10,",
       "flights.csv:2: bad time \"24:00\" (leave, HH:MM from 00:00 to 23:59)"},
      {"DENVER,BOSTON,,07:00,8:0,UAL,1,D10,",
       "flights.csv:2: bad time \"8:0\" (arrive, HH:MM from 00:00 to 23:59)"},
      {"DENVER,BOSTON,,07:00,,UAL,1,D10,",
       "flights.csv:2: bad time \"\" (arrive, HH:MM from 00:00 to 23:59)"},
      {"DENVER,BOSTON,,07:00,08:60,UAL,1,D10,",
       "flights.csv:2: bad time \"08:60\" (arrive, HH:MM from 00:00 to 23:59)"},
      {"DENVER,BOSTON,,07:00,08:00,XXX,1,D10,", "flights.csv:2: unknown airline \"XXX\""},
      {"DENVER,BOSTON,,07:00,08:00,#111,1,D10,", "flights.csv:2: unknown airline \"#111\""},
      {"DENVER,BOSTON,,07:00,08:00,UAL,9000,D10,",
       "flights.csv:2: flight number \"9000\" out of range (1 to 8999)"},
      {"DENVER,BOSTON,,07:00,08:00,UAL,0,D10,",
       "flights.csv:2: flight number \"0\" out of range (1 to 8999)"},
      {"DENVER,BOSTON,,07:00,08:00,UAL,12a,D10,",
       "flights.csv:2: flight number \"12a\" out of range (1 to 8999)"},
      {"DENVER,BOSTON,,07:00,08:00,UAL,1,zzz,", "flights.csv:2: unknown equipment \"zzz\""},
      {"DENVER,BOSTON,,07:00,08:00,UAL,1,#33,", "flights.csv:2: unknown equipment \"#33\""},
      {"DENVER,BOSTON,,07:00,08:00,UAL,1,D10,X", "flights.csv:2: unknown meal \"X\" (empty, B, L, D or S)"},
      {"DENVER,\"BOSTON,,07:00,08:00,UAL,1,D10,", "flights.csv:2: a quote is not closed"},
  };
  for (const Case& c : cases) {
    std::vector<SourceError> errors;
    const Source s = SourceOf(std::string(c.row) + "\n", &errors);
    ASSERT_EQ(errors.size(), 1u) << c.row;
    EXPECT_EQ(FormatError(errors[0]), c.message);
    EXPECT_TRUE(s.flights.empty());
  }
}

TEST(FlightsSource, EveryRowHasTheHeadersFields) {
  // The closing comma makes an empty ninth field, the meal. Without it the row has 8 fields, and
  // 100 further commas make 109.
  const std::string good = "DENVER,BOSTON,,07:00,08:00,UAL,1,D10,";
  struct Case {
    std::string header, row, message;
  };
  const std::string header(testing::kFlightsHeader);
  const Case cases[] = {
      {header, "DENVER,BOSTON,,07:00,08:00,UAL,1,D10", "flights.csv:2: expected 9 fields, got 8"},
      {header, "DENVER,BOSTON,,07:00,08:00,UAL,1", "flights.csv:2: expected 9 fields, got 7"},
      {header, good + ",", "flights.csv:2: expected 9 fields, got 10"},
      {header, good + std::string(100, ','), "flights.csv:2: expected 9 fields, got 109"},
      {header, "", ""},  // a blank line is no row
      {"to,from,days,leave,arrive,airline,flight,equipment,meal,,\n", good,
       "flights.csv:2: expected 11 fields, got 9"},
      {"to,from,days,leave,arrive,airline,flight,equipment,meal,,\n", good + ",,", ""},
      {"to,from,days,leave,arrive,airline,flight,equipment,meal,From\n", good + ",X",
       "flights.csv:1: duplicate column \"From\""},
      {"to,from,days,leave,arrive,airline,flight,equipment,meal,file,file\n", good + ",a,b",
       "flights.csv:1: duplicate column \"file\""},
      {"to,from,\"days,leave\n", good, "flights.csv:1: a quote is not closed"},
  };
  for (const Case& c : cases) {
    Source s;
    std::vector<SourceError> errors;
    // Called directly because each case brings its own header, which SourceOf would not allow.
    ParseFlights(c.header + c.row + "\n", "flights.csv", s, errors);
    if (c.message.empty()) {
      // An empty message marks a row that must be accepted. The streamed text is evaluated only
      // when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(errors.empty()) << c.row << ": " << FormatError(errors.front());
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.row;
      EXPECT_EQ(FormatError(errors[0]), c.message);
      EXPECT_TRUE(s.flights.empty());
    }
  }
  // cities.csv follows the same rule.
  std::string cities = testing::CitiesCsv();
  cities.insert(cities.find("\n43,") + 1 + cities.substr(cities.find("\n43,") + 1).find('\n'), ",x");
  Source s;
  std::vector<SourceError> errors;
  ParseCities(cities, "cities.csv", s, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(FormatError(errors[0]), "cities.csv:44: expected 7 fields, got 8");
}

TEST(FlightsSource, SpreadsheetForms) {
  Source s;
  std::vector<SourceError> errors;
  // Covers what spreadsheets write: a byte order mark before the first column name, CRLF line
  // ends, quoted fields, hours without a leading zero and empty extra columns. The mark must not
  // become part of the name "to", or that column would not be found.
  ParseFlights(
      "\xEF\xBB\xBFto,from,days,leave,arrive,airline,flight,equipment,meal,,\r\n"
      "\"DENVER\",\"BOSTON\",\"\",7:05,9:30,UAL,1,D10,,,\r\n",
      "f.csv", s, errors);
  ASSERT_TRUE(errors.empty()) << FormatError(errors[0]);
  EXPECT_EQ(s.flights.at(0).leaveHour * 100 + s.flights[0].leaveMinute, 705);
  EXPECT_EQ(s.flights[0].arriveHour, 9);
}

TEST(FlightsSource, HeaderNamesTheColumns) {
  Source s;
  std::vector<SourceError> errors;
  ParseFlights(
      "from,to,days,leave,arrive,airline,flight,equipment,meal,file,record\n"
      "BOSTON,DENVER,,07:00,08:00,UAL,1,D10,,DENVER!!.flt,1\n",
      "f.csv", s, errors);
  ASSERT_TRUE(errors.empty());
  // The first two columns are swapped here, yet DENVER still lands in "to", so fields are found by
  // name and not by position. The further columns "file" and "record" do no harm.
  EXPECT_EQ(s.flights.at(0).to, 43);
  // The list is known to be empty at this point, so the single error comes from this parse. A
  // missing column is reported even when no rows follow.
  ParseFlights("to,from,days,leave,arrive,airline,flight,equipment\n", "f.csv", s, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(FormatError(errors[0]), "f.csv:1: the header has no column \"meal\"");
}

TEST(CitiesSource, MustBeTheBuiltInTableInOrder) {
  const std::string good = testing::CitiesCsv();
  Source s;
  std::vector<SourceError> errors;
  ParseCities(good, "cities.csv", s, errors);
  EXPECT_TRUE(errors.empty());
  // The vector starts at 0 and city numbers at 1, so index 42 is city 43.
  EXPECT_EQ(s.cities[42].code, "DEN");
  EXPECT_EQ(s.cities[18].metro, 100);

  std::string renamed = good;
  renamed.replace(renamed.find("DENVER"), 6, "DENVAR");
  // Cleared before each new parse; otherwise errors[0] would still be the message of an earlier
  // one.
  errors.clear();
  ParseCities(renamed, "cities.csv", s, errors);
  // Only the first message is fixed here, and further errors after it are allowed.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(FormatError(errors[0]),
            "cities.csv:44: city 43 is \"DENVER\" in the built-in table, not \"DENVAR\"");

  errors.clear();
  // Cuts the text just before the row of city 201, leaving 200 rows, the last without a line end.
  // The message carries no line number because it concerns the file as a whole.
  ParseCities(good.substr(0, good.find("\n201,")), "cities.csv", s, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(FormatError(errors[0]), "cities.csv: holds 200 cities, not 201");

  std::string badPosition = good;
  // Replaces the latitude in city 43's row with a word, leaving the field count at 7, so the
  // refusal comes from the number and not from the row's shape.
  badPosition.replace(badPosition.find("39.7611"), 7, "north");
  errors.clear();
  ParseCities(badPosition, "cities.csv", s, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(FormatError(errors[0]), "cities.csv:44: bad position (lat, lon in degrees)");
}

}  // namespace
// The fields of a line split in place are those the copying parser gives.
TEST(CsvSplit, GivesTheFieldsOfTheParser) {
  const std::vector<std::string> lines = {"",           "a",          "a,b",    ",",      ",,x,", "\"a,b\",c",
                                          "a\"b,\"c,d", "\"\"\"\",x", "x,\"\"", "\"open", "a,\"b"};
  std::vector<std::string_view> fields;
  std::string unquoted;
  for (const std::string& line : lines) {
    const auto parsed = ParseCsvLine(line);
    ASSERT_EQ(SplitCsvLine(line, fields, unquoted), parsed.has_value()) << line;
    if (parsed) {
      EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), *parsed) << line;
    }
  }
}

// A file of several pieces (lines cut at any byte where a piece ends, CRLF
// and LF, a byte-order mark, blank lines, refused rows, no last line end)
// reads as the same text read whole.
TEST(FlightsSource, AFileReadInPiecesIsReadAsTheWholeText) {
  std::string text = std::string("\xEF\xBB\xBF") + testing::kFlightsHeader;
  std::mt19937 random(7);
  const std::vector<std::string> rows = {"DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,",
                                         "den,ord,12345,7:05,09:00,ua,", "BOSTON,MIA,X7,06:30,07:40,EAL,"};
  for (int k = 1; k <= 90000; ++k) {
    if (k % 9973 == 0) {
      text += "DENVER,NOWHERE,,07:00,08:32,UAL,1,D10,\n";  // refused, with its line
    } else if (k % 7919 == 0) {
      text += "\r\n";
    } else {
      text += rows[random() % rows.size()] + std::to_string(k % 8999 + 1) + ",D10," + (k % 2 ? "B" : "") +
              (k % 3 ? "\n" : "\r\n");
    }
  }
  text += "ATLANTA,MIAMI,,10:00,11:30,UAL,77,D10,";
  ASSERT_GT(text.size(), std::size_t{3} << 20);
  testing::ScratchDir dir;
  const auto path = dir.Path() / "flights.csv";
  testing::WriteText(path, text);

  Source whole, pieces;
  std::vector<SourceError> wholeErrors, pieceErrors;
  ParseFlights(text, "flights.csv", whole, wholeErrors);
  ASSERT_TRUE(ReadFlightsFile(path, "flights.csv", pieces, pieceErrors));
  ASSERT_EQ(pieces.flights.size(), whole.flights.size());
  EXPECT_EQ(whole.flights.size(), 90000u - 9 - 11 + 1);
  for (std::size_t i = 0; i < whole.flights.size(); ++i) {
    ASSERT_EQ(std::memcmp(&pieces.flights[i], &whole.flights[i], sizeof(SourceFlight)), 0) << i;
  }
  std::vector<std::string> a, b;
  for (const SourceError& e : wholeErrors) {
    a.push_back(FormatError(e));
  }
  for (const SourceError& e : pieceErrors) {
    b.push_back(FormatError(e));
  }
  EXPECT_EQ(b, a);
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[0], "flights.csv:9974: unknown city \"NOWHERE\" (from)");
  EXPECT_FALSE(ReadFlightsFile(dir.Path() / "missing.csv", "missing.csv", pieces, pieceErrors));
}

}  // namespace tq::tools
