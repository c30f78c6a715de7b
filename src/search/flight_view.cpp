// Flight file in memory: the bytes padded to the header's count, decoded to
// symbol values once, and per origin value the record numbers in file order.
// A scan that reads records one by one and skips all but one origin touches
// exactly the records of these lists, in the same order.
#include "search/flight_view.h"

#include <algorithm>

#include "data/flight_file.h"
#include "data/symbols.h"

namespace tq::search {
namespace {

const std::vector<int> kNoRecords;

}  // namespace

FlightFileView::FlightFileView(std::string bytes) : bytes_(std::move(bytes)) {
  count_ = std::max(0, data::HeaderCount(bytes_));
  const std::size_t size = Offset(count_ + 1);
  if (bytes_.size() < size) {
    bytes_.resize(size, static_cast<char>(data::kAlphabet[0]));
  }
  values_.resize(bytes_.size());
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    values_[i] = static_cast<unsigned char>(data::SymbolValue(static_cast<std::uint8_t>(bytes_[i])));
  }
  const int none = count_ + 1;
  std::array<int, 220> first{};
  first.fill(none);
  for (int k = 1; k <= count_; ++k) {
    const int origin = Origin(k);
    byOrigin_[static_cast<std::size_t>(origin)].push_back(k);
    first[static_cast<std::size_t>(origin)] = std::min(first[static_cast<std::size_t>(origin)], k);
  }
  firstAtLeast_[219] = none;
  for (int v = 218; v >= 0; --v) {
    firstAtLeast_[static_cast<std::size_t>(v)] =
        std::min(first[static_cast<std::size_t>(v)], firstAtLeast_[static_cast<std::size_t>(v) + 1]);
  }
}

std::string_view FlightFileView::Record(int k) const {
  return std::string_view(bytes_).substr(Offset(k), data::kFlightRecordSize);
}

const std::vector<int>& FlightFileView::WithOrigin(int origin) const {
  if (origin < 0 || origin > 218) {
    return kNoRecords;
  }
  return byOrigin_[static_cast<std::size_t>(origin)];
}

int FlightFileView::FirstAtLeast(int origin) const {
  if (origin <= 0) {
    return firstAtLeast_[0];
  }
  if (origin > 219) {
    return count_ + 1;
  }
  return firstAtLeast_[static_cast<std::size_t>(origin)];
}

}  // namespace tq::search
