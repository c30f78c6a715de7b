// The in-memory flight file: scans for an origin visit exactly the records
// that reading one by one from the first record visits, with and without
// the origin index, on files in any order; the header's count and its
// padding past the end.
#include "search/flight_view.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "search/one_stop.h"

namespace tq::search {
namespace {

FlightFileView ViewOf(const std::string& bytes) {
  auto buffer = std::make_unique<char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  return FlightFileView(std::move(buffer), bytes.size());
}

std::string RandomFile(std::mt19937& rng, int n) {
  const int origins[] = {3, 5, 29, 30, 31, 38, 96, 97, 98, 99, 100, 192, 194, 201};
  std::string bytes = data::EncodeHeader(n);
  for (int k = 0; k < n; ++k) {
    data::FlightRecord r;
    r.origin = origins[rng() % std::size(origins)];
    r.airline = 1 + static_cast<int>(rng() % 3);
    bytes += data::EncodeRecord(r);
  }
  return bytes;
}

// Reading one record after another, as the scans are specified.
std::vector<int> ReadOneByOne(const FlightFileView& f, int wanted, int bound, int skippedAirline) {
  std::vector<int> visited;
  for (int k = 1; k <= f.Count(); ++k) {
    if (f.Airline(k) == skippedAirline) continue;
    if (f.Origin(k) >= bound) break;
    if (f.Origin(k) == wanted) visited.push_back(k);
  }
  return visited;
}

TEST(FlightFileView, ScansVisitWhatReadingOneByOneVisitsInFilesOfAnyOrder) {
  std::mt19937 rng(7);
  const int wanted[] = {3, 29, 30, 38, 96, 97, 99, 192, 201, 7};
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = RandomFile(rng, static_cast<int>(rng() % 40));
    for (bool indexed : {false, true}) {
      const FlightFileView f = ViewOf(bytes);
      if (indexed) f.Index();
      for (int w : wanted) {
        int first = 0, last = 0;
        for (int k = 1; k <= f.Count(); ++k) {
          if (f.Origin(k) == w) last = k, first = first ? first : k;
        }
        EXPECT_EQ(f.FirstWithOrigin(w), first);
        EXPECT_EQ(f.LastWithOrigin(w), last);
        for (int skipped : {0, 1, 2}) {
          std::vector<int> visited;
          const auto skip = [&](int k) { return f.Airline(k) == skipped; };
          ReadOrigin(f, w, StopBound(w), skip, [&](int k) { visited.push_back(k); });
          EXPECT_EQ(visited, ReadOneByOne(f, w, StopBound(w), skipped))
              << "round " << round << " wanted " << w << " indexed " << indexed;
        }
      }
    }
  }
}

TEST(FlightFileView, RecordsPastTheEndReadAsTheFirstSymbol) {
  data::FlightRecord r;
  r.origin = 43;
  const FlightFileView f = ViewOf(data::EncodeHeader(2) + data::EncodeRecord(r) + "#");
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.Origin(1), 43);
  EXPECT_EQ(f.Origin(2), 3);    // the byte that is there ("#")
  EXPECT_EQ(f.Airline(2), 1);   // bytes past the end
  EXPECT_TRUE(f.IsDeleted(2));  // all four times count 0
  EXPECT_EQ(ViewOf("").Count(), 0);
}

}  // namespace
}  // namespace tq::search
