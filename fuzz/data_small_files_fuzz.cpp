// Date, display-mode and distance readers on arbitrary bytes, with city
// pairs taken from the input (inside and outside the table).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/dbdate.h"
#include "data/distance.h"
#include "data/symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)tq::data::DecodeFltDate(bytes);
  (void)tq::data::MonoFromFile(bytes);
  (void)tq::data::AllInAlphabet(bytes);
  for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
    const int a = static_cast<std::int8_t>(data[i]) * 2;
    const int b = data[i + 1];
    (void)tq::data::DistanceFromBytes(bytes, a, b);
    (void)tq::data::ValueAt(bytes, static_cast<std::size_t>(b) * 1000);
  }
  return 0;
}
