// The exchange sort with halving gaps that the flight lists use: gap =
// count / 2; at each gap, passes that swap entries i and i + gap whenever
// the first comes after the second, until a pass swaps nothing; then the
// gap halves. Its order of equal entries is what the traveller sees, so
// every list is sorted by this one sort and no other.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tq::search {

// Sorts items; after(a, b) holds when a must come after b.
template <typename T, typename After>
void GapHalvingSort(std::vector<T>& items, After after) {
  const std::size_t count = items.size();
  for (std::size_t gap = count / 2; gap > 0; gap /= 2) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (std::size_t i = 0; i + gap < count; ++i) {
        if (after(items[i], items[i + gap])) {
          std::swap(items[i], items[i + gap]);
          swapped = true;
        }
      }
    }
  }
}

}  // namespace tq::search
