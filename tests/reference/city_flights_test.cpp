// The flights of a city: pages of 275 records read from their offsets, the
// window's bottom row for each page, and where a chosen line is placed.
#include "reference/city_flights.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/flight_lines.h"

namespace tq::reference {
namespace {

TEST(CityFlights, PagesAndWindowRows) {
  struct Case {
    int records;
    int pages;
    std::vector<int> counts;   // records per page
    std::vector<int> bottoms;  // bottom row per page
  };
  // A page's bottom row is 13 plus its record count, at most 23: 7 records end at row 20, and the
  // 5 left on page 2 of 280 end at row 18. The 9999 case has empty lists, so the loop checks only
  // its page count.
  const std::vector<Case> cases = {
      {0, 0, {}, {}},
      {7, 1, {7}, {20}},
      {9, 1, {9}, {22}},
      {10, 1, {10}, {23}},
      {275, 1, {275}, {23}},
      {280, 2, {275, 5}, {23, 18}},
      {550, 2, {275, 275}, {23, 23}},
      {600, 3, {275, 275, 50}, {23, 23, 23}},
      {9999, 37, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageCount(c.records), c.pages) << c.records;
    // Runs over counts but also indexes bottoms, so both lists of a case need the same length.
    for (std::size_t p = 0; p < c.counts.size(); ++p) {
      EXPECT_EQ(PageRecordCount(c.records, static_cast<int>(p) + 1), c.counts[p])
          << c.records << " page " << p + 1;
      EXPECT_EQ(ViewWindowBottom(c.records, static_cast<int>(p) + 1), c.bottoms[p])
          << c.records << " page " << p + 1;
    }
  }
  EXPECT_EQ(ViewWindowBottom(0, 1), 13);  // an empty file: an empty list
  // The last page holds the remainder: 9999 - 9900 = 99 records.
  EXPECT_EQ(PageRecordCount(9999, 37), 9999 - 36 * 275);
  EXPECT_EQ(PageOffset(1), 4);
  // A full page takes 275 * 11 = 3025 bytes, after the 4 that precede the first record.
  EXPECT_EQ(PageOffset(2), 4 + 3025);
}

TEST(CityFlights, APageIsReadFromItsOffset) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tq-city-flights-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string bytes = data::EncodeHeader(600);
  for (int i = 1; i <= 600; ++i) {
    data::FlightRecord r;
    r.origin = 1 + i % 200;
    // Each record's flight number is its position in the file, so a decoded number tells which
    // record was read.
    std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(i);
    bytes += data::EncodeRecord(r);
  }
  const platform::DataFile file(dir / "DENVER!!.flt");
  ASSERT_TRUE(file.Write(0, bytes));
  // Two full pages come before page 3, so it starts at record 551 and holds the last 50.
  const std::string last = ReadPage(file, 600, 3);
  ASSERT_EQ(last.size(), 50u * 11u);
  EXPECT_EQ(data::FlightNumber(data::DecodeRecord(last)), 551);
  // Skips 49 records of 11 bytes to reach the last one; the view points into last, which must
  // outlive it.
  EXPECT_EQ(data::FlightNumber(data::DecodeRecord(std::string_view(last).substr(std::size_t{49} * 11))), 600);
  EXPECT_EQ(data::FlightNumber(data::DecodeRecord(ReadPage(file, 600, 2))), 276);
  // A header counting more than the file holds: only the complete records.
  EXPECT_EQ(ReadPage(file, 620, 3).size(), 50u * 11u);
  std::filesystem::remove_all(dir);
}

TEST(CityFlights, AChosenLineGoesBelowTheLastUsedRow) {
  platform::TextScreen screen;
  EXPECT_EQ(ViewPlacementRow(screen), 14);
  for (int row = 14; row <= 16; ++row) {
    // Printing starts in column 3 with a blank, which puts the D in column 4, the column that
    // marks a row as used.
    screen.Locate(row, 3);
    screen.Print(" DENVER");
  }
  EXPECT_EQ(ViewPlacementRow(screen), 17);
  // Only column 4 counts here.
  screen.Locate(19, 38);
  screen.Print("1");
  // Row 19 has text only in column 38, so the answer stays 17.
  EXPECT_EQ(ViewPlacementRow(screen), 17);
  for (int row = 14; row <= 22; ++row) {
    screen.Locate(row, 4);
    screen.Print("X");
  }
  EXPECT_EQ(ViewPlacementRow(screen), 23);

  data::FlightRecord r;
  r.origin = 29;
  r.frequency = data::FrequencyIndexByText("X7");
  r.departHour = 7;
  r.arriveHour = 9;
  r.airline = 104;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(223);
  r.equipment = 8;
  // The symbol put before the record supplies the first city, DENVER (43); the record's origin 29
  // gives CHICAGO-OHARE.
  const std::string line = search::FlightLine(1, data::EncodeSymbol(43) + data::EncodeRecord(r));
  // The leading blank matters: placed from column 3, the city name falls in column 4, where
  // ViewPlacementRow will find the row used. The frequency X7 is not part of the placed text.
  EXPECT_EQ(ViewPlacedText(line), " DENVER           CHICAGO-OHARE     7:00A  9:00A  UAL   223   D10     ");
  EXPECT_EQ(ViewPlacedText(line).size(), 70u);
}

}  // namespace
}  // namespace tq::reference
