// What the program state offers beyond its values: its loaded index files
// in the form their readers take.
#include "state/state.h"

namespace tq::state {

data::IndexFile LoadedIndex(const std::optional<LoadedData>& data, IndexFile which) {
  data::IndexFile index;
  if (data) {
    const std::vector<int>& loaded = data->indexFiles[static_cast<std::size_t>(which)];
    if (!loaded.empty()) {
      index.values.assign(loaded.begin() + 1, loaded.end());
    }
  }
  return index;
}

}  // namespace tq::state
