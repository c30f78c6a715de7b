// Flights by airline and flight number. A flight file is scanned record by
// record for the airline and the two flight-number symbols; after a leg,
// the record that follows it is taken as well when it matches (a flight
// that arrives twice from one city), but only the first leg decides which
// city's file is read next.
#include "reference/flights_by_number.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/flight_lines.h"
#include "search/gap_sort.h"

namespace tq::reference {
namespace {

constexpr int kMaxBottomRow = 23;

struct Scan {
  bool found = false;
  int nextCity = 0;
};

bool Matches(std::string_view record, const FlightKey& key) {
  return record.size() == static_cast<std::size_t>(data::kFlightRecordSize) &&
         record[6] == data::EncodeSymbol(key.airline) && record[7] == data::EncodeCount(key.hundreds) &&
         record[8] == data::EncodeCount(key.units);
}

// Appends the legs of one city's file; the entries carry the city as given.
Scan ScanCity(int city, const FlightKey& key, const FlightFileBytes& files, std::vector<std::string>& legs) {
  Scan scan;
  const std::string bytes = files(data::NormaliseToSide(city));
  const std::size_t complete = bytes.size() < data::kFlightHeaderSize
                                   ? 0
                                   : (bytes.size() - data::kFlightHeaderSize) / data::kFlightRecordSize;
  const int n = std::min(data::HeaderCount(bytes), static_cast<int>(complete));
  const std::string symbol(1, data::EncodeSymbol(city));
  auto record = [&](int i) {
    return std::string_view(bytes).substr(data::RecordOffset(i), data::kFlightRecordSize);
  };
  for (int i = 1; i <= n; ++i) {
    if (!Matches(record(i), key)) {
      continue;
    }
    legs.push_back(symbol + std::string(record(i)));
    scan.found = true;
    scan.nextCity = data::ValueAt(record(i), 0);
    if (i < n) {
      ++i;
      if (Matches(record(i), key)) {
        legs.push_back(symbol + std::string(record(i)));
      }
    }
  }
  return scan;
}

std::string Padded(std::string_view words, std::size_t before, std::size_t width) {
  std::string out(before, ' ');
  out += words;
  out.resize(width, ' ');
  return out;
}

}  // namespace

FlightKey MakeFlightKey(int airline, int number) {
  const auto [hundreds, units] = data::FlightNumberParts(number);
  return {airline, hundreds, units};
}

NumberCheck CheckFlightNumber(std::string_view field, int& number) {
  std::string digits;
  for (char c : field) {
    if (c == ' ') {
      continue;
    }
    if (c < '0' || c > '9') {
      return NumberCheck::kIllegal;
    }
    digits += c;
  }
  if (digits.empty()) {
    return NumberCheck::kBlank;
  }
  if (digits.size() > 4) {
    return NumberCheck::kIllegal;
  }
  const int value = std::stoi(digits);
  if (value <= 0 || value >= 9000) {
    return NumberCheck::kIllegal;
  }
  number = value;
  return NumberCheck::kOk;
}

std::vector<std::string> LegsFromCity(int startCity, const FlightKey& key, const FlightFileBytes& files) {
  std::vector<std::string> legs;
  Scan scan = ScanCity(startCity, key, files, legs);
  // Each city's file is read once: back at the start, or at any city read
  // already, the route has come round, and reading on would list the same
  // legs again. Origins name a twin airport in its metropolitan form, so
  // cities are compared in that form.
  std::vector<int> read{data::NormaliseFromSide(startCity)};
  auto readAlready = [&read](int city) {
    return std::find(read.begin(), read.end(), data::NormaliseFromSide(city)) != read.end();
  };
  while (static_cast<int>(legs.size()) < kEnoughLegs && scan.found && !readAlready(scan.nextCity)) {
    read.push_back(data::NormaliseFromSide(scan.nextCity));
    scan = ScanCity(scan.nextCity, key, files, legs);
  }
  return legs;
}

std::vector<std::string> LegsOfAirline(const std::vector<int>& airlineCities, const FlightKey& key,
                                       const FlightFileBytes& files) {
  std::vector<std::string> legs;
  for (int city : airlineCities) {
    if (static_cast<int>(legs.size()) >= kEnoughLegs) {
      break;
    }
    ScanCity(city, key, files, legs);
  }
  return legs;
}

void SortLatestArrivalFirst(std::vector<std::string>& legs) {
  auto arrival = [](const std::string& entry) { return entry.substr(5, 2); };
  auto earlierArrives = [&](const std::string& a, const std::string& b) {
    const std::string x = arrival(a), y = arrival(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
  };
  search::GapHalvingSort(legs, earlierArrives);
}

FlightNumberList BuildFlightNumberList(std::vector<std::string> legs) {
  FlightNumberList list;
  list.title = search::FlightLineHeading();
  list.statusText = Padded("Flights by Airline and Flight Number", 21, 75);
  if (legs.empty()) {
    list.lines.push_back(Padded("FLIGHT NOT FOUND", 32, search::kLineWidth));
    list.bottom = 14;
    return list;
  }
  SortLatestArrivalFirst(legs);
  for (const std::string& leg : legs) {
    list.lines.push_back(search::FlightLine(1, leg));
  }
  list.bottom = std::min(13 + static_cast<int>(legs.size()), kMaxBottomRow);
  return list;
}

std::string WithoutDayText(std::string_view line) {
  if (line.size() < 34) {
    return std::string(line);
  }
  std::string out(line.substr(0, 34));
  if (line.size() > 40) {
    out += line.substr(40);
  }
  return out;
}

}  // namespace tq::reference
