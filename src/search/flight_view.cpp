// Flight file as one search reads it. The reading is driven by the groups
// asked for: records are examined only as far as the stop bound of the
// origin asked for (the file layer below may read a little further in one
// read), each examined record's origin checked the moment it is examined,
// and the other fields of a group's records when the group is first used.
#include "search/flight_view.h"

#include <algorithm>

#include "data/flight_file.h"
#include "data/record_check.h"
#include "data/tables.h"

namespace tq::search {
namespace {

// Per byte, bit p set when the byte may stand at record position p.
const std::array<std::uint16_t, 256>& SoundAt() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (int byte = 0; byte < 256; ++byte) {
      for (int p = 1; p <= data::kFlightRecordSize; ++p) {
        if (data::FieldValueSound(p, kValueOfByte[static_cast<std::size_t>(byte)])) {
          t[static_cast<std::size_t>(byte)] =
              static_cast<std::uint16_t>(t[static_cast<std::size_t>(byte)] | 1U << p);
        }
      }
    }
    return t;
  }();
  return table;
}

std::string NameOf(int city) {
  std::string name(data::CityName(city));
  while (!name.empty() && name.back() == ' ') {
    name.pop_back();
  }
  return name.empty() ? "#" + std::to_string(city) : name;
}

// The margin of a likely reading: a 32nd of the file and a few records.
constexpr std::size_t kMarginShare = 32;
constexpr std::size_t kMarginRecords = 16;
constexpr int kHundredsBelow100 = 100;  // the value of count 99
constexpr int kUnitsZero = 1;           // the value of count 0

}  // namespace

int StopBound(int wantedOrigin) {
  struct Bound {
    int wanted;
    int bound;
  };
  static constexpr std::array<Bound, 10> kBounds = {{{29, 31},
                                                     {38, 40},
                                                     {74, 76},
                                                     {96, 100},
                                                     {97, 100},
                                                     {98, 100},
                                                     {127, 130},
                                                     {128, 130},
                                                     {165, 167},
                                                     {192, 195}}};
  for (const Bound& b : kBounds) {
    if (b.wanted == wantedOrigin) {
      return b.bound;
    }
  }
  return wantedOrigin + 1;
}

FlightFileView::FlightFileView(std::unique_ptr<FlightBytes> bytes, int fileCity, const ListedOrigins& listed)
    : bytes_(std::move(bytes)), fileCity_(fileCity), listed_(listed) {
  size_ = static_cast<std::size_t>(std::max<std::int64_t>(bytes_->Size(), 0));
}

int FlightFileView::Count() const {
  ReadHeader(data::kFlightHeaderSize);
  return damage_ ? 0 : count_;
}

// The header, read with as much more as the reading will likely need; its
// count must be what the file's size holds.
void FlightFileView::ReadHeader(std::size_t likely) const {
  if (headerRead_) {
    return;
  }
  headerRead_ = true;
  if (size_ == 0) {
    return;  // no flights, as the open of a missing file leaves it
  }
  if (size_ < data::kFlightHeaderSize || !Fetch(data::kFlightHeaderSize, likely)) {
    Damaged(0, "shorter than its header");
    return;
  }
  const std::string_view header(data_.get(), data::kFlightHeaderSize);
  for (std::size_t i = 0; i < data::kFlightHeaderSize; ++i) {
    const int digit = data::CountAt(header, i);
    if (digit < 0 || digit > 9) {
      Damaged(0, "header digit " + std::to_string(i + 1) + " is not 0 to 9");
      return;
    }
  }
  count_ = data::HeaderCount(header);
  const std::size_t body = size_ - data::kFlightHeaderSize;
  if (body != data::kFlightRecordSize * static_cast<std::size_t>(count_)) {
    const std::size_t spare = body % data::kFlightRecordSize;
    Damaged(0, "the header counts " + std::to_string(count_) + " records, the file holds " +
                   std::to_string(body / data::kFlightRecordSize) +
                   (spare != 0 ? " and " + std::to_string(spare) + " bytes more" : ""));
  }
}

// Where the reading up to a bound will likely end: the origins spread
// evenly over the file, with a margin.
std::size_t FlightFileView::LikelyEnd(int bound) const {
  const std::size_t records =
      (std::max<std::size_t>(size_, data::kFlightHeaderSize) - data::kFlightHeaderSize) /
      data::kFlightRecordSize;
  const std::size_t likely = records * static_cast<std::size_t>(std::max(bound, 1)) / data::kCityCount +
                             records / kMarginShare + kMarginRecords;
  return std::min(size_, Offset(static_cast<int>(std::min(likely, records)) + 1));
}

bool FlightFileView::Damaged(int record, std::string what) const {
  if (!damage_) {
    damage_ = FileDamage{record, std::move(what)};
  }
  return false;
}

bool FlightFileView::Fetch(std::size_t bytes, std::size_t likely) const {
  if (bytes <= loaded_) {
    return true;
  }
  // Past what was thought likely: twice as much each time.
  likely = std::min(size_, std::max({bytes, likely, 2 * loaded_}));
  if (likely > capacity_) {
    const std::size_t grown = likely;
    auto larger = std::make_unique_for_overwrite<char[]>(grown);
    std::copy_n(data_.get(), loaded_, larger.get());
    data_ = std::move(larger);
    capacity_ = grown;
  }
  const std::size_t got = bytes_->Read(static_cast<std::int64_t>(loaded_), data_.get() + loaded_,
                                       bytes - loaded_, likely - loaded_);
  loaded_ += got;
  return loaded_ >= bytes || Damaged(0, "shorter than it was when opened");
}

std::string_view FlightFileView::Record(int k) const {
  return std::string_view(data_.get() + Offset(k), data::kFlightRecordSize);
}

// A new group at record k: its origin must be sound, in order and met
// once; a group the city-pair list does not name may hold deleted flights
// only (checked record by record as they are read).
bool FlightFileView::NewGroup(int k, int origin) const {
  const data::RecordFault fault = data::OriginFault(fileCity_, origin);
  if (fault != data::RecordFault::kNone) {
    data::FlightRecord r;
    r.origin = origin;
    return Damaged(k, data::FaultText(fault, r));
  }
  const int rank = data::OrderRank(origin);
  if (rank < groupRank_ || first_[static_cast<std::size_t>(origin)] != 0) {
    return Damaged(k, "origin " + NameOf(origin) + " after " + NameOf(groupOrigin_) +
                          " (records are grouped by origin in ascending order)");
  }
  last_[static_cast<std::size_t>(groupOrigin_)] = k - 1;
  first_[static_cast<std::size_t>(origin)] = k;
  groupOrigin_ = origin;
  groupRank_ = rank;
  groupUnlisted_ = !listed_[static_cast<std::size_t>(origin)];
  return true;
}

int FlightFileView::LoadedRecords() const {
  return loaded_ < data::kFlightHeaderSize
             ? 0
             : static_cast<int>((loaded_ - data::kFlightHeaderSize) / data::kFlightRecordSize);
}

// Reads on from the last record read until a record at the bound or past
// it has been read; the bytes come in reads of what the reading will likely
// need. Within a group only the origin byte is compared.
void FlightFileView::ReadOn(int bound) const {
  const std::size_t likely = LikelyEnd(bound);
  ReadHeader(likely);
  while (!damage_ && reached_ < count_ && (reached_ == 0 || Origin(reached_) < bound)) {
    int k = reached_ + 1;
    if (k > LoadedRecords() && !Fetch(Offset(k) + data::kFlightRecordSize, likely)) {
      return;
    }
    const int end = std::min(count_, LoadedRecords());
    const char* records = data_.get() + data::kFlightHeaderSize;
    while (k <= end) {
      // The rest of a listed group below the bound: its origin byte only.
      if (groupOrigin_ != 0 && !groupUnlisted_) {
        const char groupByte = static_cast<char>(data::EncodeSymbol(groupOrigin_));
        const char* at = records + data::kFlightRecordSize * static_cast<std::size_t>(k - 1);
        while (k <= end && *at == groupByte) {
          ++k;
          at += data::kFlightRecordSize;
        }
        if (k > end) {
          break;
        }
      }
      const int origin = Origin(k);
      // 0 is also the group before the first: a byte outside the alphabet there starts a group too.
      if ((origin != groupOrigin_ || origin == 0) && !NewGroup(k, origin)) {
        return;
      }
      if (groupUnlisted_ && !IsDeleted(k)) {
        Damaged(k, "a flight from " + NameOf(origin) + ", which citypair.dta does not list for " +
                       NameOf(fileCity_));
        return;
      }
      if (origin >= bound) {
        break;
      }
      ++k;
    }
    reached_ = std::min(k, end);
  }
}

void FlightFileView::AskAhead(int origin) const {
  if (bytes_ && loaded_ == 0 && origin >= 1 && origin <= 255) {
    bytes_->AskAhead(LikelyEnd(StopBound(origin)));
  }
}

OriginGroup FlightFileView::GroupOf(int origin) const {
  if (damage_ || origin < 1 || origin > 255) {
    return {};
  }
  ReadOn(StopBound(origin));
  if (damage_) {
    return {};
  }
  const int first = first_[static_cast<std::size_t>(origin)];
  if (first == 0) {
    return {};
  }
  const OriginGroup group{first, groupOrigin_ == origin ? reached_ : last_[static_cast<std::size_t>(origin)]};
  if (!checkedGroups_[static_cast<std::size_t>(origin)]) {
    for (int k = group.first; k <= group.last; ++k) {
      if (!Sound(k)) {
        return {};
      }
    }
    checkedGroups_.set(static_cast<std::size_t>(origin));
  }
  return group;
}

bool FlightFileView::Sound(int k) const {
  const std::array<std::uint16_t, 256>& sound = SoundAt();
  const char* r = data_.get() + Offset(k);
  unsigned fields = 1;
  for (int p = 2; p <= data::kFlightRecordSize; ++p) {
    fields &= static_cast<unsigned>(sound[static_cast<std::uint8_t>(r[p - 1])] >> p);
  }
  const bool numbered = !(Value(k, 8) == kHundredsBelow100 && Value(k, 9) == kUnitsZero);
  if ((fields & 1U) != 0 && numbered) {
    return true;
  }
  const data::FlightRecord record = data::DecodeRecord(Record(k));
  return Damaged(k, data::FaultText(data::FaultOf(fileCity_, record), record));
}

}  // namespace tq::search
