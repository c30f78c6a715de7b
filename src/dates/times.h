// Times as the guide reads them: the query form's time field (an hour with
// or without A, P, M for midnight or N for noon) and the conversion of
// 12-hour times to 24-hour hhmm values for the searches and flight records.
// Pure: writes nothing; what the caller must show is stated below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dates/dates.h"

namespace tq::dates {

struct TimeFieldResult {
  ParseResult result = ParseResult::kBad;
  std::string time;  // on ok: the completed hour, "7P", "10A", "12A" ...
};

// Parses the first `length` characters of the time field: blanks are
// dropped, a 0 not right after a 1 is dropped (07 is 7, 20 is 2), a bare
// hour 1 to 7 is P, 8 to 11 A, 12 P; M is 12A, N is 12P. Never blank: a
// blank field is the caller's to treat. On ok the caller writes three
// blanks at the field (row 7, column 39 on the query form) and then `time`
// at the same place, in the field's colours.
TimeFieldResult ParseTime(std::string_view time, int length = 3);

// A 12-hour time with one A or P to a 24-hour hhmm value: "1030A" is 1030,
// "1230A" is 30, "115P" is 1315. With timeMode "S" or "s" the text holds the
// hour alone ("7P " is 1900, "12A" is 0). nullopt for anything else (no or
// two letters, minutes above 59, hour 0 or above 12).
std::optional<int> TimeToHhmm(std::string_view timeText, std::string_view timeMode);

}  // namespace tq::dates
