// Database date and display-mode files: three symbol values, and one
// character whose further bytes are ignored.
#include "data/dbdate.h"

#include "data/symbols.h"

namespace tq::data {

DatabasePeriod DecodeFltDate(std::string_view bytes) {
  return {ValueAt(bytes, 0), ValueAt(bytes, 1), ValueAt(bytes, 2)};
}

std::string EncodeFltDate(const DatabasePeriod& period) {
  return {EncodeSymbol(period.firstMonth), EncodeSymbol(period.lastMonth), EncodeSymbol(period.year)};
}

bool FltDateMarksDataHere(std::string_view bytes) { return !bytes.empty(); }

bool MonoFromFile(std::string_view bytes) { return !bytes.empty() && bytes[0] == '1'; }

}  // namespace tq::data
