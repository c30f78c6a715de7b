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

// Per record position p (2 to 11), 1 for a byte that may stand there.
using SoundTable = std::array<std::array<std::uint8_t, 256>, data::kFlightRecordSize + 1>;

const SoundTable& SoundAt() {
  static const SoundTable table = [] {
    SoundTable t{};
    for (int p = 2; p <= data::kFlightRecordSize; ++p) {
      for (int byte = 0; byte < 256; ++byte) {
        t[static_cast<std::size_t>(p)][static_cast<std::size_t>(byte)] =
            data::FieldValueSound(p, kValueOfByte[static_cast<std::size_t>(byte)]) ? 1 : 0;
      }
    }
    return t;
  }();
  return table;
}

// Every field after the origin may stand where it is, and the flight has a
// number (not hundreds 99 with units 0).
inline bool FieldsSound(const SoundTable& sound, const std::uint8_t* r) {
  constexpr int kHundredsBelow100 = 100;  // the value of count 99
  constexpr int kUnitsZero = 1;           // the value of count 0
  unsigned fields = 1;
  for (std::size_t p = 2; p <= data::kFlightRecordSize; ++p) {
    fields &= sound[p][r[p - 1]];
  }
  const bool numbered = !(kValueOfByte[r[7]] == kHundredsBelow100 && kValueOfByte[r[8]] == kUnitsZero);
  return fields != 0 && numbered;
}

// What a group's origin value tells whatever the file: whether it may begin
// a group (in the table, no -ALL city, in its metropolitan form), its
// airport on the TO side and its rank in the file order.
struct OriginFacts {
  std::array<bool, 256> groupable{};
  std::array<std::int16_t, 256> toSide{};
  std::array<std::int16_t, 256> rank{};
};

const OriginFacts& FactsOf() {
  static const OriginFacts facts = [] {
    OriginFacts f;
    for (int origin = 0; origin < 256; ++origin) {
      const auto o = static_cast<std::size_t>(origin);
      f.groupable[o] = origin >= 1 && origin <= data::kCityCount && !data::IsAllCity(origin) &&
                       data::NormaliseFromSide(origin) == origin;
      f.toSide[o] = static_cast<std::int16_t>(f.groupable[o] ? data::NormaliseToSide(origin) : 0);
      f.rank[o] = static_cast<std::int16_t>(data::OrderRank(origin));
    }
    return f;
  }();
  return facts;
}

std::string NameOf(int city) {
  std::string name(data::CityName(city));
  while (!name.empty() && name.back() == ' ') {
    name.pop_back();
  }
  return name.empty() ? "#" + std::to_string(city) : name;
}

// The margin of a likely reading: a share of the file and a few records (a
// 128th when the city-pair list tells which origins the file holds, a 32nd
// when it does not).
constexpr std::size_t kListedMarginShare = 128;
constexpr std::size_t kMarginShare = 32;
constexpr std::size_t kMarginRecords = 16;
constexpr std::size_t kStep = data::kFlightRecordSize;

// The next n records (at their origin bytes) all have the origin byte g:
// compared together, one branch for all.
template <std::size_t n>
bool SameOrigins(const char* at, char g) {
  unsigned differ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    differ |= static_cast<unsigned char>(at[i * kStep] ^ g);
  }
  return differ == 0;
}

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

char* ReadArena::Take(std::size_t bytes, std::size_t align) {
  constexpr std::size_t kBlock = std::size_t{256} * 1024;
  const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
  if (skip + bytes <= left_) {
    next_ += skip;
    left_ -= skip;
  } else {
    const std::size_t size = std::max(bytes, kBlock);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    next_ = blocks_.back().get();
    left_ = size;
  }
  char* taken = next_;
  next_ += bytes;
  left_ -= bytes;
  return taken;
}

FlightFileView::FlightFileView(std::unique_ptr<FlightBytes> bytes, int fileCity, const ListedOrigins& listed,
                               ReadArena* arena)
    : bytes_(std::move(bytes)),
      arena_(arena),
      fileCity_(fileCity),
      fileToSide_(data::NormaliseToSide(fileCity)),
      listed_(listed) {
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

// Where the reading up to a bound will likely end: the records spread
// evenly over the origins the city-pair list names (over the whole table
// when it names none), with a margin.
std::size_t FlightFileView::LikelyEnd(int bound) const {
  const std::size_t records =
      (std::max<std::size_t>(size_, data::kFlightHeaderSize) - data::kFlightHeaderSize) /
      data::kFlightRecordSize;
  std::size_t likely = 0;
  if (const std::size_t listed = listed_.count(); listed > 0) {
    ListedOrigins under;
    under.set();
    under >>= under.size() - static_cast<std::size_t>(std::clamp(bound, 0, static_cast<int>(under.size())));
    likely = records * (listed_ & under).count() / listed + records / kListedMarginShare + kMarginRecords;
  } else {
    likely = records * static_cast<std::size_t>(std::max(bound, 1)) / data::kCityCount +
             records / kMarginShare + kMarginRecords;
  }
  return std::min(size_, Offset(static_cast<int>(std::min(likely, records)) + 1));
}

bool FlightFileView::Damaged(int record, std::string what) const {
  if (!damage_) {
    damage_ = FileDamage{record, std::move(what)};
  }
  return false;
}

// A buffer for at least bytes: sized to the first reading, and to the whole
// file once the reading goes past it, so that what was read is copied once.
void FlightFileView::Reserve(std::size_t bytes) const {
  if (bytes <= capacity_) {
    return;
  }
  const std::size_t grown = capacity_ == 0 ? bytes : std::max(bytes, size_);
  std::unique_ptr<char[]> owned;
  char* larger = nullptr;
  if (arena_ != nullptr) {
    larger = arena_->Take(grown);
  } else {
    owned = std::make_unique_for_overwrite<char[]>(grown);
    larger = owned.get();
  }
  std::copy_n(data_, loaded_, larger);
  data_ = larger;
  if (owned) {
    owned_ = std::move(owned);
  }
  capacity_ = grown;
}

bool FlightFileView::Fetch(std::size_t bytes, std::size_t likely) const {
  if (bytes <= loaded_) {
    return true;
  }
  // Past what was thought likely: twice as much each time.
  likely = std::min(size_, std::max({bytes, likely, 2 * loaded_}));
  Reserve(likely);
  const std::size_t got =
      bytes_->Read(static_cast<std::int64_t>(loaded_), data_ + loaded_, bytes - loaded_, likely - loaded_);
  loaded_ += got;
  return loaded_ >= bytes || Damaged(0, "shorter than it was when opened");
}

std::string_view FlightFileView::Record(int k) const {
  return std::string_view(data_ + Offset(k), data::kFlightRecordSize);
}

// A new group at record k: its origin must be sound, in order and met
// once; a group the city-pair list does not name may hold deleted flights
// only (checked record by record as they are read).
bool FlightFileView::NewGroup(int k, int origin) const {
  const OriginFacts& facts = FactsOf();
  const auto o = static_cast<std::size_t>(origin);
  if (!facts.groupable[o] || facts.toSide[o] == fileToSide_) {
    const data::RecordFault fault = data::OriginFault(fileCity_, origin);
    if (fault != data::RecordFault::kNone) {
      data::FlightRecord r;
      r.origin = origin;
      return Damaged(k, data::FaultText(fault, r));
    }
  }
  const int rank = facts.rank[o];
  if (rank < groupRank_ || first_[o] != 0) {
    return Damaged(k, "origin " + NameOf(origin) + " after " + NameOf(groupOrigin_) +
                          " (records are grouped by origin in ascending order)");
  }
  last_[static_cast<std::size_t>(groupOrigin_)] = k - 1;
  first_[o] = k;
  groupOrigin_ = origin;
  groupByte_ = data_[Offset(k)];
  groupRank_ = rank;
  groupUnlisted_ = !listed_[o];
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
  if (headerRead_ && (damage_ || reached_ >= count_ || (reached_ != 0 && Origin(reached_) >= bound))) {
    return;  // read as far already
  }
  const std::size_t likely = LikelyEnd(bound);
  ReadHeader(likely);
  while (!damage_ && reached_ < count_ && (reached_ == 0 || Origin(reached_) < bound)) {
    int k = reached_ + 1;
    if (k > LoadedRecords() && !Fetch(Offset(k) + data::kFlightRecordSize, likely)) {
      return;
    }
    const int end = std::min(count_, LoadedRecords());
    const char* records = data_ + data::kFlightHeaderSize;
    while (k <= end) {
      // The rest of a listed group below the bound: its origin byte only,
      // eight records at a time.
      if (groupOrigin_ != 0 && !groupUnlisted_) {
        const char g = groupByte_;
        const char* at = records + kStep * static_cast<std::size_t>(k - 1);
        while (k + 7 <= end && SameOrigins<8>(at, g)) {
          k += 8;
          at += 8 * kStep;
        }
        while (k <= end && *at == g) {
          ++k;
          at += kStep;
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

// What is in memory already is read now; only the rest is asked for, so that
// the reads from disk of several files overlap.
bool FlightFileView::AskAhead(int origin) const {
  if (!bytes_ || loaded_ != 0 || origin < 1 || origin > 255) {
    return false;
  }
  const std::size_t likely = LikelyEnd(StopBound(origin));
  if (likely == 0) {
    return false;
  }
  Reserve(likely);
  loaded_ = bytes_->ReadIfCached(0, data_, likely);
  if (loaded_ < likely) {
    bytes_->AskAhead(likely);
    return false;
  }
  return true;
}

OriginGroup FlightFileView::GroupOf(int origin) const {
  if (damage_ || origin < 1 || origin > 255) {
    return {};
  }
  const auto o = static_cast<std::size_t>(origin);
  // A group that passed its check was read to its end: nothing more to read.
  if (!checkedGroups_[o]) {
    ReadOn(StopBound(origin));
    if (damage_) {
      return {};
    }
  }
  const int first = first_[o];
  if (first == 0) {
    return {};
  }
  const OriginGroup group{first, groupOrigin_ == origin ? reached_ : last_[o]};
  if (!checkedGroups_[o]) {
    const SoundTable& sound = SoundAt();
    for (int k = group.first; k <= group.last; ++k) {
      if (!FieldsSound(sound, reinterpret_cast<const std::uint8_t*>(data_ + Offset(k)))) {
        return Unsound(k);
      }
    }
    checkedGroups_.set(o);
  }
  return group;
}

// The damage of a record whose fields are not all sound.
OriginGroup FlightFileView::Unsound(int k) const {
  const data::FlightRecord record = data::DecodeRecord(Record(k));
  Damaged(k, data::FaultText(data::FaultOf(fileCity_, record), record));
  return {};
}

}  // namespace tq::search
