// The final validation of the query form, step by step in its fixed order:
// the route cities, the -ALL rules, the date, day and time as the screen
// holds them, the six airline and six city preferences, and duplicates.
// The first failure ends it.
#include "form/final_validation.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "data/tables.h"
#include "dates/dates.h"
#include "form/form_checks.h"
#include "form/name_match.h"

namespace tq::form {

namespace {

// Same words as kCityNotFound with six leading blanks instead of five. CheckRouteCity uses it for
// a blank TO; a TO text that no city matches gets the five-blank form.
constexpr const char* kToBlank = "      CITY NOT FOUND-REENTER";
constexpr const char* kCityNotFound = "     CITY NOT FOUND-REENTER";
constexpr const char* kDuplicateCity = "     DUPLICATE CITY - REENTER";
constexpr const char* kAllOnlyNonStop = "    -ALL ONLY WITH NON-STOPS";
constexpr const char* kDoubleAll = "     DOUBLE -ALL   - REENTER";
constexpr const char* kDateIncorrect = "    DATE INCORRECT -  REENTER";
constexpr const char* kDayIncorrect = "     DAY INCORRECT -  REENTER";
constexpr const char* kBlankOutDate = "    BLANKOUT DATE TO ENTER DAY";
constexpr const char* kTimeInvalid = "     TIME INVALID-REENTER";
constexpr const char* kAllConflict = "      CONFLICT -ALL REENTER";
constexpr const char* kDuplicateAirline = "   DUPLICATE AIRLINE - REENTER";
// What the screen check reports for a preference not found.
constexpr const char* kScreenCityNotFound = "  CITY NOT FOUND  -  REENTER";
constexpr const char* kScreenAirlineNotFound = " AIRLINE NOT FOUND - REENTER";

// Preferred fields stand before avoided ones, and FirstDuplicate reports the earlier field of a
// pair. As all six are in one list, an airline both preferred and avoided is a duplicate too;
// kCityFields works the same way.
constexpr std::array<Field, 6> kAirlineFields = {Field::kPreferredAirline1, Field::kPreferredAirline2,
                                                 Field::kPreferredAirline3, Field::kAvoidedAirline1,
                                                 Field::kAvoidedAirline2,   Field::kAvoidedAirline3};
constexpr std::array<Field, 6> kCityFields = {Field::kPreferredCity1, Field::kPreferredCity2,
                                              Field::kPreferredCity3, Field::kAvoidedCity1,
                                              Field::kAvoidedCity2,   Field::kAvoidedCity3};

ValidationOutcome Fail(Field field, std::string message) { return {false, field, std::move(message)}; }

// Matches "-AL" anywhere in the text, so the mark counts with or without its last L.
bool HasAllMark(const std::string& city) { return city.find("-AL") != std::string::npos; }

// A blank is refused before the lookup because LookupCity must not be given one. text refers into
// values, so a successful lookup completes the form's own field. FieldIndex is dereferenced
// unchecked: field must be one that has an index.
std::optional<ValidationOutcome> CheckRouteCity(Field field, state::FormValues& values, FieldAccess& access) {
  std::string& text = FieldText(values, field);
  if (IsBlank(text)) {
    return Fail(field, field == Field::kTo ? kToBlank : kCityNotFound);
  }
  if (!access.LookupCity(field, text, *FieldIndex(values, field))) {
    return Fail(field, kCityNotFound);
  }
  return std::nullopt;
}

std::optional<ValidationOutcome> CheckRoute(state::FormValues& values, FieldAccess& access) {
  if (auto failed = CheckRouteCity(Field::kTo, values, access)) {
    return failed;
  }
  if (auto failed = CheckRouteCity(Field::kFrom, values, access)) {
    return failed;
  }
  // Both lookups must have run by now: they turn different abbreviations of one city into the same
  // full text, which this plain comparison relies on.
  if (values.toCity == values.fromCity) {
    return Fail(Field::kTo, kDuplicateCity);
  }
  const bool toAll = HasAllMark(values.toCity);
  const bool fromAll = HasAllMark(values.fromCity);
  // Tested before the double -ALL, so a form with two -ALL cities and the second stops choice goes
  // back to the stops field first.
  if (SecondSelected(values, Field::kStops) && (toAll || fromAll)) {
    return Fail(Field::kStops, kAllOnlyNonStop);
  }
  if (toAll && fromAll) {
    return Fail(Field::kTo, kDoubleAll);
  }
  return std::nullopt;
}

bool IsDayName(const std::string& day) {
  for (int weekday = 0; weekday < 7; ++weekday) {
    if (Padded(day, 9) == Padded(std::string(dates::WeekdayName(weekday)), 9)) {
      return true;
    }
  }
  return false;
}

// "12A", "1A" ... "11P" as the 3-cell field holds them ("9A ").
bool IsFormTime(const std::string& time) {
  // Tries the 24 texts from "1A" to "12P". std::to_string gives no leading zero, so "7P" passes
  // while "07P" and a bare "7" do not.
  for (int hour = 1; hour <= 12; ++hour) {
    for (const char letter : {'A', 'P'}) {
      if (Padded(time, 3) == Padded(std::to_string(hour) + letter, 3)) {
        return true;
      }
    }
  }
  return false;
}

// The date as its own field check reads it (a date edited and left with
// Tab has not been checked), and the day its weekday, so that the search
// never runs on a date that does not exist or a stale day.
std::optional<ValidationOutcome> CheckWhen(state::FormValues& values, const dates::Date& today) {
  // Padding makes cells 6 and 7 exist for a short text. In "12-25-89" they hold the year; "12-25"
  // leaves them blank and is refused here, although ParseDate would take the missing year from
  // today.
  const std::string date = Padded(values.travelDate, 8);
  if (date[6] == ' ' || date[7] == ' ') {
    return Fail(Field::kDate, kDateIncorrect);
  }
  const dates::DateFieldResult parsed = dates::ParseDate(date, today, "-");
  if (parsed.result != dates::ParseResult::kOk) {
    return Fail(Field::kDate, kDateIncorrect);
  }
  // Written back before the day and time are checked, so the completed date stays in values even
  // when one of those fails.
  values.travelDate = Padded(parsed.date, 8);
  if (!IsDayName(values.travelDay)) {
    return Fail(Field::kDay, kDayIncorrect);
  }
  // The day is a full weekday name by now, so a mismatch means it belongs to another date:
  // 12-25-89 is a Monday, so "FRIDAY" gets this message, whereas "FRI" has already failed as
  // incorrect.
  if (Padded(values.travelDay, 9) != Padded(std::string(parsed.weekday.name), 9)) {
    return Fail(Field::kDay, kBlankOutDate);
  }
  if (!IsFormTime(values.travelTime)) {
    return Fail(Field::kTime, kTimeInvalid);
  }
  return std::nullopt;
}

std::optional<ValidationOutcome> CheckPreference(Field field, state::FormValues& values,
                                                 FieldAccess& access) {
  std::string& text = FieldText(values, field);
  int& index = *FieldIndex(values, field);
  std::string message;
  if (!access.CheckPreference(field, text, index, message)) {
    return Fail(field, message);
  }
  // Tested after the access call, which may have re-read the text. A blank preference counts as
  // found, so an index left from an earlier entry has to be cleared here.
  if (IsBlank(text)) {
    index = 0;
  }
  return std::nullopt;
}

// The lookups all run before the two -ALL loops, because PreferredCityInside compares an avoided
// city with the indexes of all three preferred ones; these must be current and in metropolitan
// form by then.
std::optional<ValidationOutcome> CheckPreferences(state::FormValues& values, FieldAccess& access) {
  for (const Field field : kAirlineFields) {
    if (auto failed = CheckPreference(field, values, access)) {
      return failed;
    }
  }
  for (const Field field : kCityFields) {
    if (auto failed = CheckPreference(field, values, access)) {
      return failed;
    }
    int& index = *FieldIndex(values, field);
    index = data::NormaliseFromSide(index);  // twins in their metropolitan form
  }
  // A preferred city may not be an -ALL entry. The empty message means the caller has none to
  // show, and the index stays set.
  for (int i = 0; i < 3; ++i) {
    if (data::IsAllCity(values.preferredCityIndex[static_cast<std::size_t>(i)])) {
      return Fail(Offset(Field::kPreferredCity1, i), {});
    }
  }
  for (int i = 0; i < 3; ++i) {
    int& index = values.avoidedCityIndex[static_cast<std::size_t>(i)];
    if (data::IsAllCity(index) && PreferredCityInside(index, values)) {
      // Drops the refused city's index while its text stays in the field.
      index = 0;
      return Fail(Offset(Field::kAvoidedCity1, i), kAllConflict);
    }
  }
  return std::nullopt;
}

// The first field, in form order, whose non-blank text another field repeats.
std::optional<Field> FirstDuplicate(const std::array<Field, 6>& fields, const state::FormValues& values) {
  // Each pair is compared once, from the earlier field on: with the same text in the second and
  // fourth fields, the second is returned. Blank fields are skipped, or two unused ones would
  // count as duplicates.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& text = FieldText(values, fields[i]);
    if (IsBlank(text)) {
      continue;
    }
    for (std::size_t j = i + 1; j < fields.size(); ++j) {
      if (FieldText(values, fields[j]) == text) {
        return fields[i];
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// text and index are written only on a match, so a failed lookup leaves both as they were.
bool ValueFieldAccess::LookupCity(Field, std::string& text, int& index) {
  const auto found =
      FindName(text, std::span<const std::string_view>(data::kCityNames), data::kCityCount, 16);
  if (!found) {
    return false;
  }
  text = Padded(data::CityName(*found), 16);
  index = *found;
  return true;
}

// A blank is found but leaves index alone; the free CheckPreference above then sets it to 0. The
// field's kind chooses the table, the width (16 or 3) and the message, and a kind other than kCity
// is looked up as an airline.
bool ValueFieldAccess::CheckPreference(Field field, std::string& text, int& index, std::string& message) {
  if (IsBlank(text)) {
    return true;
  }
  const bool city = Layout(field).kind == FieldKind::kCity;
  const auto found =
      city ? FindName(text, std::span<const std::string_view>(data::kCityNames), data::kCityCount, 16)
           : FindName(text, std::span<const std::string_view>(data::kAirlineEntries), data::kAirlineCount, 3);
  if (!found) {
    message = city ? kScreenCityNotFound : kScreenAirlineNotFound;
    return false;
  }
  text = city ? Padded(data::CityName(*found), 16) : Padded(data::AirlineEntry(*found), 3);
  index = *found;
  return true;
}

// The steps work in place on values, and what earlier ones completed is kept when a later one
// fails. The duplicate checks come last because they compare texts, which match reliably only once
// the lookups have completed them.
ValidationOutcome FinalValidation(state::FormValues& values, FieldAccess& access, const dates::Date& today) {
  if (auto failed = CheckRoute(values, access)) {
    return *failed;
  }
  if (auto failed = CheckWhen(values, today)) {
    return *failed;
  }
  if (auto failed = CheckPreferences(values, access)) {
    return *failed;
  }
  if (auto field = FirstDuplicate(kAirlineFields, values)) {
    return Fail(*field, kDuplicateAirline);
  }
  if (auto field = FirstDuplicate(kCityFields, values)) {
    return Fail(*field, kDuplicateCity);
  }
  return {};
}

}  // namespace tq::form
