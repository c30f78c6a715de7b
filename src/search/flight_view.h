// A flight file as one search reads it: opened once, its records read from
// the first on only as far as the search asks (a group of one origin at a
// time; the reading of a group stops at the first record past it, as the
// file is sorted by origin), and checked as they are read, once: the header
// against the file's size, each origin group's order and its tie to the
// city-pair list of the file's city, and every field of each record the
// search uses. What is found wrong ends the reading and is kept as the
// file's damage; records of other groups are read for their origin only.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/symbols.h"

namespace tq::search {

// Symbol value of every byte (0 for a byte outside the alphabet).
inline constexpr std::array<std::uint8_t, 256> kValueOfByte = [] {
  std::array<std::uint8_t, 256> v{};
  for (int i = 0; i < data::kSymbolCount; ++i)
    v[data::kAlphabet[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i + 1);
  return v;
}();

// Reading for a wanted origin goes on while the origin is below this bound
// (the airports of a metropolitan area lie together in a file).
int StopBound(int wantedOrigin);

// Where a view's bytes come from: the open file, or in tests a reader that
// records what is read.
class FlightBytes {
 public:
  virtual ~FlightBytes() = default;
  // Bytes in the file.
  virtual std::int64_t Size() const = 0;
  // At least least bytes from offset into out (fewer only at the end of the
  // file), and as many more up to most as it will (most: what the reader
  // thinks it will likely need); returns the count.
  virtual std::size_t Read(std::int64_t offset, char* out, std::size_t least, std::size_t most) = 0;
  // The first bytes will be read soon: a source on disk may start reading
  // them (a hint only; nothing is read into the process).
  virtual void AskAhead(std::size_t /*bytes*/) {}
  // Up to most bytes from offset into out, only as far as they are in memory
  // already (never waiting for a disk); returns the count, 0 when none are.
  virtual std::size_t ReadIfCached(std::int64_t /*offset*/, char* /*out*/, std::size_t /*most*/) { return 0; }
};

// Memory for what the files of one search read: taken in blocks and given
// back all at once when the search ends, never zero-filled (a read fills
// what is used).
class ReadArena {
 public:
  char* Take(std::size_t bytes, std::size_t align = 1);
  // An object made in the arena; its owner ends it with End (the memory
  // goes with the arena).
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return new (Take(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }
  struct End {
    template <class T>
    void operator()(T* object) const {
      object->~T();
    }
  };

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

// What is wrong with a file: a record (1-based) or, with 0, the file.
struct FileDamage {
  int record = 0;
  std::string what;
};

// The records of one origin, first to last; none when first > last.
struct OriginGroup {
  int first = 1;
  int last = 0;
  bool Empty() const { return first > last; }
};

// Origins the city-pair list of the file's city names (symbol values).
using ListedOrigins = std::bitset<256>;

class FlightFileView {
 public:
  // A file of no flights (missing, empty, or a city with no file name).
  FlightFileView() = default;
  // The file of fileCity (its own entry) whose city-pair list is listed;
  // what is read is kept in arena when given (it must outlive the view).
  FlightFileView(std::unique_ptr<FlightBytes> bytes, int fileCity, const ListedOrigins& listed,
                 ReadArena* arena = nullptr);

  // Records the header counts (0 for a damaged file).
  int Count() const;
  // The records of an origin, read as far as the stop bound of the origin
  // (or to the end of its group, when already passed), each of them having
  // passed the record check the first time the group is asked for; none
  // once the file is found damaged.
  OriginGroup GroupOf(int origin) const;
  const std::optional<FileDamage>& Damage() const { return damage_; }
  // Reads what GroupOf(origin) will likely read, as far as it is in memory
  // already, and tells the source the rest, before the group is asked for;
  // true when all of it was in memory.
  bool AskAhead(int origin) const;

  // The 11 bytes of record k (a record that was read).
  std::string_view Record(int k) const;
  // Symbol value of position p (1 to 11) of record k.
  int Value(int k, int p) const {
    return kValueOfByte[static_cast<std::uint8_t>(data_[Offset(k) + static_cast<std::size_t>(p - 1)])];
  }
  int Origin(int k) const { return Value(k, 1); }
  int Frequency(int k) const { return Value(k, 2); }
  int Airline(int k) const { return Value(k, 7); }
  // Departure and arrival as HHMM (100 x hour count + minute count).
  int Departure(int k) const { return 100 * (Value(k, 3) - 1) + Value(k, 4) - 1; }
  int Arrival(int k) const { return 100 * (Value(k, 5) - 1) + Value(k, 6) - 1; }
  // Both counts of the departure (or arrival) are 0: 0:00.
  bool DepartsAtMidnight(int k) const { return Value(k, 3) == 1 && Value(k, 4) == 1; }
  bool ArrivesAtMidnight(int k) const { return Value(k, 5) == 1 && Value(k, 6) == 1; }
  // All four time counts 0.
  bool IsDeleted(int k) const { return DepartsAtMidnight(k) && ArrivesAtMidnight(k); }
  // Same airline and flight number (positions 7 to 9).
  bool SameFlight(int k, int airline, int hundreds, int units) const {
    return Airline(k) == airline && Value(k, 8) == hundreds && Value(k, 9) == units;
  }

 private:
  static std::size_t Offset(int k) { return 4 + 11 * static_cast<std::size_t>(k - 1); }
  OriginGroup Unsound(int k) const;
  void ReadHeader(std::size_t likely) const;
  std::size_t LikelyEnd(int bound) const;
  // At least bytes in memory, reading up to likely when the source will.
  bool Fetch(std::size_t bytes, std::size_t likely) const;
  void Reserve(std::size_t bytes) const;
  int LoadedRecords() const;
  void ReadOn(int bound) const;
  bool NewGroup(int k, int origin) const;
  bool Damaged(int record, std::string what) const;

  std::unique_ptr<FlightBytes> bytes_;
  // What was read, in a buffer that grows with the reading (the arena's,
  // or owned).
  ReadArena* arena_ = nullptr;
  mutable std::unique_ptr<char[]> owned_;
  mutable char* data_ = nullptr;
  mutable std::size_t capacity_ = 0;
  int fileCity_ = 0;
  int fileToSide_ = 0;  // the file's city on the TO side
  ListedOrigins listed_;
  mutable int count_ = 0;
  mutable bool headerRead_ = false;
  std::size_t size_ = 0;
  mutable std::size_t loaded_ = 0;  // bytes in data_
  mutable int reached_ = 0;         // records whose origins were checked
  mutable int groupOrigin_ = 0, groupRank_ = 0;
  mutable char groupByte_ = 0;  // the origin byte of the group read
  mutable bool groupUnlisted_ = false;
  mutable std::array<int, 256> first_{}, last_{};  // groups met (0: none)
  mutable std::bitset<256> checkedGroups_;         // origins whose records passed the check
  mutable std::optional<FileDamage> damage_;
};

}  // namespace tq::search
