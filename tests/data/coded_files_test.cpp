// Symbol alphabet, index files, distance file and the date and display-mode
// files: the conventions every coded-file reader relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "data/dbdate.h"
#include "data/distance.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "platform/files.h"

namespace tq::data {
namespace {

// Builds file bytes from symbol values, one byte per value in the order given, so a test can spell
// out a coded file as plain numbers. Symbols({5, 7}) is a two-byte string that reads back as 5 and
// then 7.
std::string Symbols(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    s += EncodeSymbol(v);
  }
  return s;
}

// Fixes the alphabet as the unbroken byte range 0x21 to 0xFA. That range holds 250 - 33 + 1 = 218
// bytes, so 218 distinct ascending symbols that start at '!' and end at 0xFA leave no gaps.
TEST(Symbols, AlphabetIsAscendingFromExclamationMark) {
  EXPECT_EQ(kAlphabet.front(), '!');
  std::set<int> distinct(kAlphabet.begin(), kAlphabet.end());
  EXPECT_EQ(distinct.size(), 218u);
  for (std::size_t i = 1; i < kAlphabet.size(); ++i) {
    EXPECT_LT(kAlphabet[i - 1], kAlphabet[i]);
  }
  for (int v = 1; v <= 218; ++v) {
    // The cast matters where char is signed: symbols from 0x80 up would otherwise reach
    // SymbolValue as negative numbers.
    EXPECT_EQ(SymbolValue(static_cast<std::uint8_t>(EncodeSymbol(v))), v);
    // A count is the value less one, so the first symbol '!' has value 1 but count 0. This is how
    // a coded file can store a zero.
    EXPECT_EQ(SymbolCount(static_cast<std::uint8_t>(EncodeSymbol(v))), v - 1);
  }
}

TEST(Symbols, OutsideBytesAndReadsPastTheEnd) {
  EXPECT_EQ(SymbolValue(' '), 0);
  EXPECT_EQ(SymbolValue(0x00), 0);
  EXPECT_EQ(SymbolValue(0xFF), 0);
  // 0xFB is the first byte above the alphabet and 0xFA the last one inside it, so these two lines
  // pin the upper edge.
  EXPECT_EQ(SymbolValue(0xFB), 0);
  EXPECT_EQ(SymbolValue(0xFA), 218);
  // Values without a symbol encode to a byte that reads back as 0.
  EXPECT_EQ(SymbolValue(static_cast<std::uint8_t>(EncodeSymbol(0))), 0);
  EXPECT_EQ(SymbolValue(static_cast<std::uint8_t>(EncodeSymbol(219))), 0);
  const std::string bytes = Symbols({5, 7});
  EXPECT_EQ(ValueAt(bytes, 1), 7);
  // Position 2 is past the end of the two bytes. A missing byte reads as value 1, which is count
  // 0, so ValueAt and CountAt agree about short files.
  EXPECT_EQ(ValueAt(bytes, 2), 1);
  EXPECT_EQ(CountAt(bytes, 99), 0);
  EXPECT_TRUE(AllInAlphabet(bytes));
  EXPECT_FALSE(AllInAlphabet(bytes + " "));
}

TEST(IndexFiles, RecordsFollowEachFilesCountConvention) {
  // A citypair record for city 12 from 5 and 9, then an airlcity-style record.
  const IndexFile citypair = DecodeIndexFile(Symbols({218, 12, 2, 5, 9, 218, 4, 1, 7}));
  // A record is the marker 218, the city, a count and then the items. Positions are 1-based, so
  // the first record starts at 1.
  const auto p = FindIndexRecord(citypair, 12);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, 1u);
  EXPECT_EQ(Items(citypair, *p, IndexKind::kCityPair), (std::vector<int>{5, 9}));
  // The next record follows three leading bytes and two items: 1 + 3 + 2 = 6.
  EXPECT_EQ(NextRecordPosition(citypair, *p, IndexKind::kCityPair), 6u);
  // Count value 1: one item in citypair, none in the other three files.
  EXPECT_EQ(ItemsOf(citypair, 4, IndexKind::kCityPair), (std::vector<int>{7}));
  // The same stored count of 1 now means no items, because outside citypair the byte holds the
  // number of items plus one.
  EXPECT_TRUE(ItemsOf(citypair, 4, IndexKind::kAirlineCity).empty());
  // City 5 occurs only as an item. A match needs the marker directly before the value.
  EXPECT_FALSE(FindIndexRecord(citypair, 5));

  const IndexFile airlcity = DecodeIndexFile(Symbols({218, 3, 3, 5, 9}));
  EXPECT_EQ(ItemsOf(airlcity, 3, IndexKind::kAirlineCity), (std::vector<int>{5, 9}));
  // Two items are stored as 3 here but as 2 in the citypair record below, so encoder and reader
  // must be given the same kind.
  EXPECT_EQ(*EncodeIndexRecord(IndexKind::kAirlineCity, 3, {5, 9}), Symbols({218, 3, 3, 5, 9}));
  EXPECT_EQ(*EncodeIndexRecord(IndexKind::kCityPair, 12, {5, 9}), Symbols({218, 12, 2, 5, 9}));
}

TEST(IndexFiles, DamagedFilesStayInBounds) {
  // A marker as the last byte, a record cut short, a count of 0.
  const IndexFile cut = DecodeIndexFile(Symbols({218, 2, 9, 4, 218}));
  // The count 9 promises eight items but only two bytes follow. The list stops at the end of the
  // file, and the trailing 218 is returned as an item because the count, not the marker, bounds
  // the list.
  EXPECT_EQ(ItemsOf(cut, 2, IndexKind::kAirlineEquipment), (std::vector<int>{4, 218}));
  // At gives 0 outside the file, unlike ValueAt, which gives 1. With 1, the marker in the last
  // byte would pass for the start of a record for city 1.
  EXPECT_FALSE(FindIndexRecord(cut, 1));
  EXPECT_EQ(cut.At(0), 0);
  EXPECT_EQ(cut.At(6), 0);
  // The space is outside the alphabet and reads as 0. In the files that store items plus one, 0 -
  // 1 would be negative, so the count has to stop at 0.
  const IndexFile zero = DecodeIndexFile(std::string(Symbols({218, 2})) + " ");
  EXPECT_EQ(ItemCount(zero, 1, IndexKind::kAirlineCity), 0);
  EXPECT_EQ(ItemCount(zero, 1, IndexKind::kCityPair), 0);
}

// The stored count runs from 1 to 217, one below the marker value 218. Citypair stores the number
// itself and so takes 1 to 217 items; the other kinds store one more and take 0 to 216. A key of 0
// has no symbol and is refused as well.
TEST(IndexFiles, EncoderRefusesWhatACountCannotHold) {
  EXPECT_FALSE(EncodeIndexRecord(IndexKind::kCityPair, 3, {}));
  EXPECT_TRUE(EncodeIndexRecord(IndexKind::kAirlineCity, 3, {}));
  EXPECT_TRUE(EncodeIndexRecord(IndexKind::kCityPair, 3, std::vector<int>(217, 4)));
  EXPECT_FALSE(EncodeIndexRecord(IndexKind::kCityPair, 3, std::vector<int>(218, 4)));
  EXPECT_TRUE(EncodeIndexRecord(IndexKind::kEquipmentAirline, 3, std::vector<int>(216, 4)));
  EXPECT_FALSE(EncodeIndexRecord(IndexKind::kEquipmentAirline, 3, std::vector<int>(217, 4)));
  EXPECT_FALSE(EncodeIndexRecord(IndexKind::kAirlineCity, 0, {1}));
}

// Each unordered pair of cities has one record. City 1 takes records 1 to 201 with its 201
// partners, so the pair 2,2 comes next at 202. Swapping the cities gives the same record, and a
// city outside 1 to 201 gives 0.
TEST(Distance, RecordNumbers) {
  struct Case {
    int a, b, record;
  };
  for (const Case c : {Case{1, 1, 1}, Case{1, 201, 201}, Case{2, 2, 202}, Case{201, 201, 20301},
                       Case{5, 3, 0 + DistanceRecordNumber(3, 5)}, Case{0, 5, 0}, Case{5, 202, 0}}) {
    EXPECT_EQ(DistanceRecordNumber(c.a, c.b), c.record) << c.a << "," << c.b;
  }
  // There are 201 * 202 / 2 = 20301 pairs with a <= b. That many distinct numbers between 1 and
  // 20301 means no two pairs share a record and none is left over.
  std::set<int> seen;
  for (int a = 1; a <= 201; ++a) {
    for (int b = a; b <= 201; ++b) {
      seen.insert(DistanceRecordNumber(a, b));
    }
  }
  EXPECT_EQ(seen.size(), 20301u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 20301);
}

TEST(Distance, StoredValuesAndLookup) {
  // A stored value below 100 counts hundreds of miles, and one from 100 up is the miles plus 100.
  // So 99 gives 9900, while 100 gives 0 and 2600 gives 2500.
  EXPECT_EQ(MilesFromStored(25), 2500);
  EXPECT_EQ(MilesFromStored(2600), 2500);
  EXPECT_EQ(MilesFromStored(99), 9900);
  EXPECT_EQ(MilesFromStored(100), 0);
  EXPECT_EQ(MilesFromStored(1100), 1000);
  EXPECT_EQ(MilesFromStored(StoredFromMiles(733)), 733);
  std::string file(std::size_t{2} * kDistanceRecordCount, '\0');
  const int r = DistanceRecordNumber(5, 9);
  const std::int16_t v = StoredFromMiles(1234);
  const auto at = std::size_t{2} * static_cast<std::size_t>(r - 1);
  // Records are two bytes, low byte first. 1234 miles is stored as 1334, or 0x0536, which puts
  // 0x36 before 0x05.
  file[at] = static_cast<char>(v & 0xFF);
  file[at + 1] = static_cast<char>(v >> 8);
  EXPECT_EQ(DistanceFromBytes(file, 9, 5), 1234);
  EXPECT_EQ(DistanceFromBytes(file, 5, 9), 1234);
  // The cut keeps only the low byte of the record. Half a record gives 0 miles instead of a
  // distance built from one byte.
  EXPECT_EQ(DistanceFromBytes(file.substr(0, at + 1), 5, 9), 0);
  EXPECT_FALSE(StoredDistance(file, 0, 9));
}

TEST(Distance, LookupReadsOneRecordOfTheOpenFile) {
  // The random number keeps test runs that share the temporary directory from overwriting each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tq-data-test-distance-" + std::to_string(std::random_device{}()) + ".dta");
  std::string bytes(std::size_t{2} * kDistanceRecordCount, '\0');
  // Entries pair up by index with the record numbers below. The bare 25 exercises the hundreds
  // form, which reads back as 2500 miles.
  const std::int16_t stored[] = {StoredFromMiles(0), 25, StoredFromMiles(1234)};
  const int records[] = {DistanceRecordNumber(7, 7), DistanceRecordNumber(1, 201),
                         DistanceRecordNumber(5, 9)};
  for (int i = 0; i < 3; ++i) {
    const auto at = std::size_t{2} * static_cast<std::size_t>(records[i] - 1);
    bytes[at] = static_cast<char>(stored[i] & 0xFF);
    bytes[at + 1] = static_cast<char>(stored[i] >> 8);
  }
  // The temporary stream closes at the end of this statement, so all bytes are written before
  // DataFile gets the path.
  std::ofstream(path, std::ios::binary) << bytes;
  const platform::DataFile file(path);
  EXPECT_EQ(DistanceBetween(file, 7, 7), 0);
  EXPECT_EQ(DistanceBetween(file, 201, 1), 2500);
  EXPECT_EQ(DistanceBetween(file, 9, 5), 1234);
  EXPECT_EQ(DistanceBetween(file, 0, 5), 0);
  // The file shrinks after DataFile was constructed. Ten bytes hold five records, so the lookup
  // below must notice the present length and give 0, not the 1234 it returned before.
  std::filesystem::resize_file(path, 10);
  EXPECT_EQ(DistanceBetween(file, 9, 5), 0);  // past the end of a short file
  std::filesystem::remove(path);
}

TEST(DateFiles, PeriodAndDisplayMode) {
  EXPECT_EQ(DecodeFltDate(EncodeFltDate({1, 3, 89})), (DatabasePeriod{1, 3, 89}));
  EXPECT_EQ(DecodeFltDate(EncodeFltDate({12, 2, 0})), (DatabasePeriod{12, 2, 0}));
  // Missing bytes read as value 1, so an empty file still gives a usable period, and a one-byte
  // file keeps its first field.
  EXPECT_EQ(DecodeFltDate(""), (DatabasePeriod{1, 1, 1}));
  EXPECT_EQ(DecodeFltDate(Symbols({4})), (DatabasePeriod{4, 1, 1}));
  EXPECT_FALSE(FltDateMarksDataHere(""));
  EXPECT_TRUE(FltDateMarksDataHere("x"));
  // Only a leading '1' selects mono; what follows is ignored, and an empty file counts as colour.
  EXPECT_TRUE(MonoFromFile("1xyz"));
  for (const char* colour : {"0", "2", ""}) {
    EXPECT_FALSE(MonoFromFile(colour)) << colour;
  }
}

}  // namespace
}  // namespace tq::data
