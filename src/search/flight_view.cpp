// Flight file as one search reads it. The reading is driven by the groups
// asked for: records are fetched from the file only as far as the stop
// bound of the origin asked for, and each record fetched has its origin
// checked the moment it is read; a record's other fields are checked when
// the search uses it.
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
          t[static_cast<std::size_t>(byte)] = static_cast<std::uint16_t>(t[static_cast<std::size_t>(byte)] | 1U << p);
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

FlightFileView::FlightFileView(std::unique_ptr<FlightBytes> bytes, int fileCity, const ListedOrigins& listed,
                               char* buffer)
    : bytes_(std::move(bytes)), data_(buffer), fileCity_(fileCity), listed_(listed) {
  size_ = static_cast<std::size_t>(std::max<std::int64_t>(bytes_->Size(), 0));
  if (size_ == 0) {
    return;  // no flights, as the open of a missing file leaves it
  }
  if (data_ == nullptr) {
    owned_ = std::make_unique_for_overwrite<char[]>(size_);
    data_ = owned_.get();
  }
  if (size_ < data::kFlightHeaderSize || !Fetch(data::kFlightHeaderSize)) {
    Damaged(0, "shorter than its header");
    return;
  }
  const std::string_view header(data_, data::kFlightHeaderSize);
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

bool FlightFileView::Damaged(int record, std::string what) const {
  if (!damage_) {
    damage_ = FileDamage{record, std::move(what)};
  }
  return false;
}

bool FlightFileView::Fetch(std::size_t bytes) const {
  asked_ = std::max(asked_, bytes);
  if (bytes <= loaded_) {
    return true;
  }
  const std::size_t got = bytes_->Read(static_cast<std::int64_t>(loaded_), data_ + loaded_, bytes - loaded_,
                                       size_ - loaded_);
  loaded_ += got;
  return loaded_ >= bytes || Damaged(0, "shorter than it was when opened");
}

std::string_view FlightFileView::Record(int k) const {
  return std::string_view(data_ + Offset(k), data::kFlightRecordSize);
}

// Each record read: the origin of a new group must be sound, in order, met
// once, and listed for the city unless all of the group's flights are
// deleted; within a group only the origin byte is compared.
void FlightFileView::CheckOrigins(int from, int to) const {
  for (int k = from; k <= to && !damage_; ++k) {
    const int origin = Origin(k);
    if (origin != groupOrigin_) {
      const data::RecordFault fault = data::OriginFault(fileCity_, origin);
      if (fault != data::RecordFault::kNone) {
        data::FlightRecord r;
        r.origin = origin;
        Damaged(k, data::FaultText(fault, r));
        return;
      }
      const int rank = data::OrderRank(origin);
      if (rank < groupRank_ || first_[static_cast<std::size_t>(origin)] != 0) {
        Damaged(k, "origin " + NameOf(origin) + " after " + NameOf(groupOrigin_) +
                       " (records are grouped by origin in ascending order)");
        return;
      }
      last_[static_cast<std::size_t>(groupOrigin_)] = k - 1;
      first_[static_cast<std::size_t>(origin)] = k;
      groupOrigin_ = origin;
      groupRank_ = rank;
      groupUnlisted_ = !listed_[static_cast<std::size_t>(origin)];
    }
    if (groupUnlisted_ && !IsDeleted(k)) {
      Damaged(k, "a flight from " + NameOf(origin) + ", which citypair.dta does not list for " + NameOf(fileCity_));
      return;
    }
    reached_ = k;
  }
}

OriginGroup FlightFileView::GroupOf(int origin) const {
  if (damage_ || origin < 1 || origin > 255) {
    return {};
  }
  const int bound = StopBound(origin);
  // Records are fetched a block at a time, the block ending with the last
  // record asked for; the reading ends at the first record past the bound.
  while (!damage_ && reached_ < count_ && (reached_ == 0 || Origin(reached_) < bound)) {
    const int loadedRecords =
        static_cast<int>((std::max<std::size_t>(loaded_, data::kFlightHeaderSize) - data::kFlightHeaderSize) /
                         data::kFlightRecordSize);
    const int next = reached_ + 1;
    if (next > loadedRecords && !Fetch(Offset(next) + data::kFlightRecordSize)) {
      break;
    }
    // The records already in memory up to the first past the bound.
    const int end = std::min(count_, std::max(next, loadedRecords));
    int k = next;
    while (k < end && Origin(k) < bound) {
      ++k;
    }
    asked_ = std::max(asked_, Offset(k) + data::kFlightRecordSize);
    CheckOrigins(next, k);
  }
  if (damage_) {
    return {};
  }
  const int first = first_[static_cast<std::size_t>(origin)];
  if (first == 0) {
    return {};
  }
  return {first, groupOrigin_ == origin ? reached_ : last_[static_cast<std::size_t>(origin)]};
}

bool FlightFileView::Sound(int k) const {
  if (damage_) {
    return false;
  }
  const std::array<std::uint16_t, 256>& sound = SoundAt();
  const char* r = data_ + Offset(k);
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
