// What a search reads of its files: through a reader that records the
// bytes asked of each file, no flight file is read past the first record
// after the last group the search needs there (FROM's, its metropolitan
// airports', and with one-stops each connecting city's), and a FIFO in
// place of a file is refused, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "engine_fixture.h"

namespace tq::search {
namespace {

using testing::Fixture;
using testing::MakeQuery;
using testing::OneStop;

// The disk's files, each read recorded: the end of the furthest byte read.
class RecordingReader : public FileReader {
 public:
  std::unique_ptr<FlightBytes> Open(const std::string& path, std::string& whyNot) const override {
    auto bytes = DiskReader().Open(path, whyNot);
    if (!bytes) return nullptr;
    const std::string name = std::filesystem::path(path).filename().string();
    return std::make_unique<Recorded>(std::move(bytes), reached[name], asked[name]);
  }
  mutable std::map<std::string, std::size_t> reached;
  mutable std::map<std::string, std::size_t> asked;  // the bytes asked ahead

 private:
  // Reads exactly what is asked, so that the furthest byte is the search's.
  class Recorded : public FlightBytes {
   public:
    Recorded(std::unique_ptr<FlightBytes> inner, std::size_t& reached, std::size_t& asked)
        : inner_(std::move(inner)), reached_(reached), asked_(asked) {}
    std::int64_t Size() const override { return inner_->Size(); }
    std::size_t Read(std::int64_t offset, char* out, std::size_t least, std::size_t) override {
      const std::size_t n = inner_->Read(offset, out, least, least);
      reached_ = std::max(reached_, static_cast<std::size_t>(offset) + n);
      return n;
    }
    void AskAhead(std::size_t bytes) override { asked_ = bytes; }

   private:
    std::unique_ptr<FlightBytes> inner_;
    std::size_t& reached_;
    std::size_t& asked_;
  };
};

// The end of the record that ends the reading for the last of the wanted
// origins in a file: the first record whose origin is at the bound or past.
std::size_t ReadingEnd(const std::string& bytes, std::initializer_list<int> wanted) {
  std::size_t end = data::kFlightHeaderSize;
  const int count = data::HeaderCount(bytes);
  for (int w : wanted) {
    int k = 1;
    while (k < count && data::RecordAt(bytes, k).origin < StopBound(w)) ++k;
    end = std::max(end, data::RecordOffset(k) + data::kFlightRecordSize);
  }
  return end;
}

// DENVER's file holds flights from many cities; the search for flights
// from CHICAGO-OHARE (and MIDWAY beside it) and through KANSAS CITY must
// stop in it at the first origin past each.
constexpr const char* kRows =
    "DENVER,ATLANTA,,07:00,09:00,DEL,1,M80,\n"
    "DENVER,CHICAGO-OHARE,,08:00,09:30,UAL,2,M80,\n"
    "DENVER,CHICAGO-MIDWAY,,08:10,09:40,UAL,3,M80,\n"
    "DENVER,DALLAS-INT,,08:10,09:40,AAL,4,M80,\n"
    "DENVER,KANSAS CITY,,10:00,11:00,UAL,5,M80,\n"
    "DENVER,MIAMI,,10:00,13:00,EAL,6,M80,\n"
    "DENVER,SEATTLE,,10:00,12:00,UAL,7,M80,\n"
    "DENVER,WICHITA,,10:00,11:00,UAL,8,M80,\n"
    "KANSAS CITY,CHICAGO-OHARE,,07:00,08:30,UAL,5,M80,\n"
    "KANSAS CITY,OMAHA,,07:00,08:30,UAL,9,M80,\n"
    "KANSAS CITY,ST. LOUIS,,07:00,08:30,UAL,10,M80,\n";

TEST(ReadPattern, NoFlightFileIsReadPastTheLastGroupTheSearchNeeds) {
  Fixture db(kRows);
  db.SetMiles("DENVER", "CHICAGO-OHARE", 900);
  db.SetMiles("DENVER", "KANSAS CITY", 550);
  db.SetMiles("KANSAS CITY", "CHICAGO-OHARE", 400);
  RecordingReader reader;
  db.database().reader = &reader;
  db.database().strict = true;
  const int ohare = data::CityIndexByName("CHICAGO-OHARE");
  const int kansas = data::CityIndexByName("KANSAS CITY");
  const std::string denver = data::FlightFileNameOf(data::CityIndexByName("DENVER"));
  const std::string kansasFile = data::FlightFileNameOf(kansas);
  const std::string denverBytes = tools::testing::ReadText(db.Path(denver));
  const std::string kansasBytes = tools::testing::ReadText(db.Path(kansasFile));

  const SearchOutcome nonStop = db.Run(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"));
  ASSERT_EQ(nonStop.kind, SearchOutcome::Kind::kSearched) << nonStop.unreadableFile << nonStop.damage;
  EXPECT_EQ(nonStop.results.nonStops.size(), 1U);  // read on past MIDWAY's, which is not taken
  EXPECT_EQ(reader.reached[denver], ReadingEnd(denverBytes, {ohare}));
  EXPECT_LT(reader.reached[denver], denverBytes.size());

  reader.reached.clear();
  Query late = OneStop(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"));
  late.lateConnections = true;  // the connection arrives at 11:00, past the late limit
  const SearchOutcome oneStop = db.Run(late);
  ASSERT_EQ(oneStop.kind, SearchOutcome::Kind::kSearched) << oneStop.unreadableFile << oneStop.damage;
  EXPECT_FALSE(oneStop.results.connections.empty());
  EXPECT_LE(reader.reached[denver], ReadingEnd(denverBytes, {ohare, kansas}));
  EXPECT_LT(reader.reached[denver], denverBytes.size());
  EXPECT_EQ(reader.reached[kansasFile], ReadingEnd(kansasBytes, {ohare}));
  EXPECT_LT(reader.reached[kansasFile], kansasBytes.size());
  // The connecting city's file was asked ahead for what it was then read
  // for; no file was opened only to be asked ahead.
  EXPECT_GE(reader.asked[kansasFile], reader.reached[kansasFile]);
  for (const auto& [name, asked] : reader.asked) {
    EXPECT_TRUE(asked == 0 || reader.reached[name] > 0) << name;
  }
}

TEST(ReadPattern, AFifoInPlaceOfAFlightFileIsRefusedAtOnce) {
  Fixture db(kRows);
  const auto denver = db.Path(data::FlightFileNameOf(data::CityIndexByName("DENVER")));
  std::filesystem::remove(denver);
  ASSERT_EQ(::mkfifo(denver.c_str(), 0644), 0);
  for (bool strict : {true, false}) {
    db.database().strict = strict;
    const SearchOutcome o = db.Run(MakeQuery("DENVER", "CHICAGO-OHARE", "8A"));
    EXPECT_EQ(o.kind, SearchOutcome::Kind::kUnreadable);
    EXPECT_EQ(o.unreadableFile, denver.string());
    EXPECT_EQ(o.damage, "not a regular file");
  }
}

}  // namespace
}  // namespace tq::search
