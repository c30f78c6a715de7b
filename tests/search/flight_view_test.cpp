// The flight file as a search reads it: an origin's group is found by
// reading from the first record to the first record past the origin's stop
// bound, never further, and what is read is checked: the header against
// the size, the groups' order and their tie to the city-pair list, and the
// fields of the records used.
#include "search/flight_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"

namespace tq::search {
namespace {

// A file in memory that records how far it was read; the first cached
// bytes of it can be read without waiting, the rest is asked ahead.
class MemoryBytes : public FlightBytes {
 public:
  MemoryBytes(std::string bytes, std::size_t* reached, std::size_t cached = 0, std::size_t* asked = nullptr)
      : bytes_(std::move(bytes)), reached_(reached), cached_(cached), asked_(asked) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::size_t Read(std::int64_t offset, char* out, std::size_t least, std::size_t) override {
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t n = std::min(least, bytes_.size() - at);
    std::copy_n(bytes_.data() + at, n, out);
    *reached_ = std::max(*reached_, at + n);
    return n;
  }
  std::size_t ReadIfCached(std::int64_t offset, char* out, std::size_t most) override {
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t n = std::min(most, std::max(cached_, at) - at);
    std::copy_n(bytes_.data() + at, n, out);
    return n;
  }
  void AskAhead(std::size_t bytes) override {
    if (asked_ != nullptr) *asked_ = bytes;
  }

 private:
  std::string bytes_;
  std::size_t* reached_;
  std::size_t cached_;
  std::size_t* asked_;
};

const int kDenver = data::CityIndexByName("DENVER");

data::FlightRecord Flight(int origin, int hour = 8) {
  data::FlightRecord r;
  r.origin = origin;
  r.departHour = hour;
  r.arriveHour = hour + 1;
  r.airline = 3;
  r.numberHundreds = 1;
  r.equipment = 2;
  return r;
}

std::string FileOf(const std::vector<data::FlightRecord>& records) {
  std::string bytes = data::EncodeHeader(static_cast<int>(records.size()));
  for (const auto& r : records) bytes += data::EncodeRecord(r);
  return bytes;
}

ListedOrigins Listing(std::initializer_list<int> origins) {
  ListedOrigins listed;
  for (int o : origins) listed.set(static_cast<std::size_t>(o));
  return listed;
}

struct Opened {
  std::size_t reached = 0;
  std::unique_ptr<FlightFileView> view;
};

Opened Open(const std::string& bytes, const ListedOrigins& listed) {
  Opened o;
  o.view =
      std::make_unique<FlightFileView>(std::make_unique<MemoryBytes>(bytes, &o.reached), kDenver, listed);
  return o;
}

TEST(FlightFileView, AGroupIsReadUpToTheFirstRecordPastItsStopBound) {
  // Origins 3, 3, 29, 30, 30, 32, 41 (CHICAGO-OHARE 29 reads on past MIDWAY 30).
  const std::string bytes =
      FileOf({Flight(3), Flight(3), Flight(29), Flight(30), Flight(30), Flight(32), Flight(41)});
  const ListedOrigins listed = Listing({3, 29, 30, 32, 41});
  struct Case {
    int wanted;
    int first, last;
    int readThrough;  // the last record read
  };
  const Case cases[] = {{3, 1, 2, 3}, {29, 3, 3, 6}, {30, 4, 5, 6},
                        {4, 1, 0, 3}, {41, 7, 7, 7}, {2, 1, 0, 1}};
  for (const Case& c : cases) {
    Opened o = Open(bytes, listed);
    const OriginGroup g = o.view->GroupOf(c.wanted);
    if (c.first <= c.last) {
      EXPECT_EQ(g.first, c.first) << c.wanted;
      EXPECT_EQ(g.last, c.last) << c.wanted;
    } else {
      EXPECT_TRUE(g.Empty()) << c.wanted;
    }
    EXPECT_EQ(o.reached, data::RecordOffset(c.readThrough) + data::kFlightRecordSize) << c.wanted;
    EXPECT_FALSE(o.view->Damage()) << c.wanted;
  }
}

TEST(FlightFileView, WhatIsReadIsCheckedAndDamageEndsTheReading) {
  const ListedOrigins listed = Listing({3, 5, 7});
  struct Case {
    const char* what;
    std::string bytes;
    int wanted;
    bool damaged;
  };
  data::FlightRecord badHour = Flight(5);
  badHour.departHour = 30;
  data::FlightRecord deleted = data::Deleted(Flight(9));
  std::string cut = FileOf({Flight(3), Flight(5)});
  cut.pop_back();
  std::string noSymbol = FileOf({Flight(3), Flight(5)});
  noSymbol[data::RecordOffset(1)] = '\0';  // the first origin: a byte outside the alphabet
  const Case cases[] = {
      {"sound", FileOf({Flight(3), Flight(5), Flight(7)}), 5, false},
      {"groups out of order", FileOf({Flight(5), Flight(3)}), 5, true},
      {"a group met twice", FileOf({Flight(3), Flight(5), Flight(3)}), 5, true},
      {"an origin the list does not name", FileOf({Flight(3), Flight(4), Flight(5)}), 5, true},
      {"an unlisted origin of deleted flights only", FileOf({Flight(3), deleted, Flight(10)}), 10, false},
      {"the file's own city", FileOf({Flight(3), Flight(kDenver)}), kDenver, true},
      {"a bad hour in a record used", FileOf({Flight(3), badHour}), 5, true},
      {"a bad hour in a record not used", FileOf({Flight(3), badHour, Flight(7)}), 3, false},
      {"cut short", cut, 3, true},
      {"a first origin outside the alphabet", noSymbol, 5, true},
  };
  for (const Case& c : cases) {
    Opened o =
        Open(c.bytes,
             c.what == std::string("an unlisted origin of deleted flights only") ? Listing({3, 10}) : listed);
    o.view->GroupOf(c.wanted);
    EXPECT_EQ(o.view->Damage().has_value(), c.damaged) << c.what;
    if (c.damaged) {
      EXPECT_TRUE(o.view->GroupOf(c.wanted).Empty()) << c.what;
      EXPECT_EQ(o.view->Count(), 0) << c.what;
    }
  }
}

// Asked ahead, a view reads at once what the source holds in memory and asks
// for the rest only; the groups come out the same whichever it was.
TEST(FlightFileView, AskedAheadItReadsWhatIsCachedAndAsksForTheRest) {
  std::vector<data::FlightRecord> records;
  for (int origin : {3, 5, 7, 9}) {
    for (int i = 0; i < 20; ++i) records.push_back(Flight(origin));
  }
  const std::string bytes = FileOf(records);
  const ListedOrigins listed = Listing({3, 5, 7, 9});
  struct Case {
    const char* what;
    std::size_t cached;
    bool readLater;  // Read is still called for the group
    bool asked;
  };
  const Case cases[] = {
      {"all cached", bytes.size(), false, false},
      {"a part cached", data::RecordOffset(10), true, true},
      {"none cached", 0, true, true},
  };
  for (const Case& c : cases) {
    std::size_t reached = 0, asked = 0;
    FlightFileView view(std::make_unique<MemoryBytes>(bytes, &reached, c.cached, &asked), kDenver, listed);
    view.AskAhead(5);
    EXPECT_EQ(asked != 0, c.asked) << c.what;
    const OriginGroup g = view.GroupOf(5);
    EXPECT_EQ(g.first, 21) << c.what;
    EXPECT_EQ(g.last, 40) << c.what;
    EXPECT_EQ(reached != 0, c.readLater) << c.what;
    EXPECT_FALSE(view.Damage()) << c.what;
  }
}

}  // namespace
}  // namespace tq::search
