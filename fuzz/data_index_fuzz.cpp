// Index-file reader on arbitrary bytes: lookups of every key under every
// count convention, and record walks, stay inside the decoded file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/index_files.h"
#include "data/symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tq::data::IndexFile file = tq::data::DecodeIndexFile(bytes);
  for (const tq::data::IndexKind kind : tq::data::kIndexKinds) {
    for (int key = -1; key <= 220; ++key) {
      const auto items = tq::data::ItemsOf(file, key, kind);
      if (items.size() > file.Size()) __builtin_trap();
    }
    std::size_t steps = 0;
    for (std::size_t p = 1; p <= file.Size() && steps <= file.Size(); ++steps) {
      if (file.At(p) != tq::data::kMarkerValue) break;
      (void)tq::data::Items(file, p, kind);
      p = tq::data::NextRecordPosition(file, p, kind);
    }
  }
  return 0;
}
