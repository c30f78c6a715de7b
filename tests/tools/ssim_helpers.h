// Schedule records for tests: a sound flight leg of 200 characters with
// fields patched in at their columns, and whole files around legs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tq::tools::testing {

// Fields at 1-based columns over a record of blanks.
inline std::string RecordOf(const std::vector<std::pair<int, std::string>>& fields) {
  std::string r(200, ' ');
  for (const auto& [column, text] : fields)
    r.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return r;
}

inline std::string HeaderRecord() {
  return RecordOf({{1, "1AIRLINE STANDARD SCHEDULE DATA SET"}, {192, "001000001"}});
}

inline std::string CarrierRecord(const std::string& designator = "UA", const std::string& from = "01JAN27",
                                 const std::string& to = "31MAR27", const std::string& mode = "L") {
  return RecordOf(
      {{1, "2" + mode}, {3, designator}, {15, from + to}, {29, "01JAN27"}, {72, "C"}, {191, "0000000002"}});
}

// UA 223 ORD 07:00 (-0600) to DEN 08:32 (-0700), D10, breakfast, daily in
// January to March 2027; extra fields replace the ones at their columns.
inline std::string LegRecord(const std::vector<std::pair<int, std::string>>& extra = {}) {
  std::vector<std::pair<int, std::string>> fields = {
      {1, "3 UA  2230101J01JAN2731MAR271234567 ORD07000700-0600  DEN08320832-0700  D10Y"},
      {101, "B"},
      {193, "00000003"}};
  fields.insert(fields.end(), extra.begin(), extra.end());
  return RecordOf(fields);
}

inline std::string TrailerRecord(const std::string& designator = "UA") {
  return RecordOf({{1, "5 " + designator}, {188, "000003E000004"}});
}

// A file of a header, one carrier and these records, LF line ends.
inline std::string ScheduleText(const std::vector<std::string>& records,
                                const std::string& carrier = CarrierRecord()) {
  std::string text = HeaderRecord() + "\n" + carrier + "\n";
  for (const std::string& r : records) text += r + "\n";
  return text + TrailerRecord() + "\n";
}

}  // namespace tq::tools::testing
