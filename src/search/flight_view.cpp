// Flight file in memory: the bytes padded to the header's count and read in
// place. The origin index is one pass over the records' first bytes; a scan
// that uses it visits exactly the records that reading one by one would.
#include "search/flight_view.h"

#include <algorithm>

#include "data/flight_file.h"

namespace tq::search {

FlightFileView::FlightFileView(std::unique_ptr<char[]> bytes, std::size_t size)
    : owned_(std::move(bytes)), data_(owned_.get()) {
  PadToCount(size);
}

FlightFileView::FlightFileView(const char* bytes, std::size_t size) : data_(bytes) { PadToCount(size); }

void FlightFileView::PadToCount(std::size_t size) {
  count_ = std::max(0, data::HeaderCount(std::string_view(data_, size)));
  const std::size_t needed = Offset(count_ + 1);
  if (size < needed) {
    auto padded = std::make_unique<char[]>(needed);
    std::copy_n(data_, size, padded.get());
    std::fill(padded.get() + size, padded.get() + needed, static_cast<char>(data::kAlphabet[0]));
    owned_ = std::move(padded);
    data_ = owned_.get();
  }
}

std::string_view FlightFileView::Record(int k) const {
  return std::string_view(data_ + Offset(k), data::kFlightRecordSize);
}

const OriginIndex& FlightFileView::Index() const {
  if (indexed_) {
    return index_;
  }
  const int none = count_ + 1;
  for (int k = count_; k >= 1; --k) {
    const auto origin = static_cast<std::size_t>(Origin(k));
    index_.first[origin] = k;
    if (index_.last[origin] == 0) {
      index_.last[origin] = k;
    }
  }
  index_.firstAtLeast[219] = none;
  for (int v = 218; v >= 0; --v) {
    const int first = index_.first[static_cast<std::size_t>(v)];
    index_.firstAtLeast[static_cast<std::size_t>(v)] =
        first != 0 ? std::min(first, index_.firstAtLeast[static_cast<std::size_t>(v) + 1])
                   : index_.firstAtLeast[static_cast<std::size_t>(v) + 1];
  }
  indexed_ = true;
  return index_;
}

int FlightFileView::FirstWithOrigin(int origin) const {
  if (origin < 0 || origin > 218) {
    return 0;
  }
  if (indexed_) {
    return index_.first[static_cast<std::size_t>(origin)];
  }
  if (memoOrigin_ != origin) {
    memoOrigin_ = origin, memoFirst_ = memoLast_ = -1;
  }
  if (memoFirst_ < 0) {
    memoFirst_ = 0;
    for (int k = 1; k <= count_ && memoFirst_ == 0; ++k) {
      memoFirst_ = Origin(k) == origin ? k : 0;
    }
  }
  return memoFirst_;
}

int FlightFileView::LastWithOrigin(int origin) const {
  if (origin < 0 || origin > 218) {
    return 0;
  }
  if (indexed_) {
    return index_.last[static_cast<std::size_t>(origin)];
  }
  if (memoOrigin_ != origin) {
    memoOrigin_ = origin, memoFirst_ = memoLast_ = -1;
  }
  if (memoLast_ < 0) {
    memoLast_ = 0;
    for (int k = count_; k >= 1 && memoLast_ == 0; --k) {
      memoLast_ = Origin(k) == origin ? k : 0;
    }
  }
  return memoLast_;
}

}  // namespace tq::search
