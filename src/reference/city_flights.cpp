// The flights of a city. Files of 10 records or more are paged 275 records
// at a time, each page read from its own byte offset, so at most one page
// is held; the window keeps to row 23 unless the page is short.
#include "reference/city_flights.h"

#include <algorithm>
#include <cstddef>

#include "data/flight_file.h"

namespace tq::reference {
namespace {

constexpr int kSmallList = 10;
constexpr int kFullBottom = 23;

}  // namespace

int PageCount(int records) { return records <= 0 ? 0 : (records + kPageRecords - 1) / kPageRecords; }

std::int64_t PageOffset(int page) {
  return data::kFlightHeaderSize +
         static_cast<std::int64_t>(kPageRecords) * data::kFlightRecordSize * (page - 1);
}

int PageRecordCount(int records, int page) {
  if (page < 1 || page > PageCount(records)) {
    return 0;
  }
  return std::min(kPageRecords, records - kPageRecords * (page - 1));
}

int ViewWindowBottom(int records, int page) {
  if (records < kSmallList) {
    return 13 + std::max(records, 0);
  }
  if (records <= kPageRecords) {
    return kFullBottom;
  }
  const int count = PageRecordCount(records, page);
  return page == PageCount(records) && count < kSmallList ? 13 + count : kFullBottom;
}

std::string ReadPage(const platform::DataFile& file, int records, int page) {
  const std::size_t wanted =
      static_cast<std::size_t>(PageRecordCount(records, page)) * data::kFlightRecordSize;
  if (wanted == 0) {
    return {};
  }
  std::string out = file.Read(PageOffset(page), wanted);
  out.resize(out.size() - out.size() % data::kFlightRecordSize);
  return out;
}

int ViewPlacementRow(const platform::TextScreen& screen) {
  int row = 14;
  for (int k = 14; k <= 22; ++k) {
    if (screen.CharAt(k, 4) != ' ') {
      row = k + 1;
    }
  }
  return row;
}

std::string ViewPlacedText(std::string_view line) {
  std::string out(line.substr(0, std::min<std::size_t>(35, line.size())));
  if (line.size() > 41) {
    out += line.substr(41, 38);
  }
  return out;
}

}  // namespace tq::reference
