// Field checks of the query form. Cities and airlines are completed from
// the built-in tables by their leading characters; the date, day and time
// are parsed loosely and written back complete. Each refusal carries the
// message the form shows, blanks included.
#include "form/form_checks.h"

#include <span>

#include "data/tables.h"
#include "dates/times.h"
#include "form/name_match.h"

namespace tq::form {

namespace {

using Result = CheckOutcome::Result;

// The TO and FROM texts are both 28 characters long: TO has five blanks before the words and one
// after, FROM has six before.
constexpr const char* kToNotFound = "     CITY NOT FOUND-REENTER ";
constexpr const char* kFromNotFound = "      CITY NOT FOUND-REENTER";
constexpr const char* kDateInvalid = "    DATE INVALID  -  REENTER";
constexpr const char* kBlankOutDate = "    BLANKOUT DATE TO ENTER DAY";
constexpr const char* kDayInvalid = "   DAY INVALID  -  REENTER";
constexpr const char* kTimeInvalid = "        TIME INVALID-REENTER";
constexpr const char* kAirlineNotFound = "    AIRLINE NOT FOUND-REENTER";
constexpr const char* kCityNotFound = "     CITY NOT FOUND-REENTER";
// For the second avoided city alone; it has one leading blank more than kCityNotFound.
constexpr const char* kSecondCityNotFound = "      CITY NOT FOUND-REENTER";
constexpr const char* kAllNotAllowed = "      -ALL CITY NOT ALLOWED ";
constexpr const char* kAllConflict = "      CONFLICT -ALL REENTER";

constexpr int kCityWidth = 16;
constexpr int kAirlineWidth = 3;
constexpr int kDayWidth = 9;
// Also the number of characters ParseTime is told to read.
constexpr int kTimeWidth = 3;

// The list names the fields whose text the check has written, which can include one other than the
// field checked: a date also fills in the day.
CheckOutcome Passed(std::vector<Field> changed) { return {Result::kPassed, {}, std::move(changed)}; }
CheckOutcome Blank() { return {Result::kBlank, {}, {}}; }
CheckOutcome Failed(std::string message) { return {Result::kFailed, std::move(message), {}}; }

// Completes a city text from the table; false when no entry begins with it.
bool LookUpCity(std::string& text, int& index) {
  const auto found =
      FindName(text, std::span<const std::string_view>(data::kCityNames), data::kCityCount, kCityWidth);
  if (!found) {
    return false;
  }
  text = Padded(data::CityName(*found), kCityWidth);
  index = *found;
  return true;
}

// Unlike the final validation, a blank is no failure here, so the field can be left empty for the
// time being.
CheckOutcome CheckRouteCity(Field field, state::FormValues& values) {
  std::string& text = FieldText(values, field);
  int& index = *FieldIndex(values, field);
  if (IsBlank(text)) {
    index = 0;  // a blank field names no city
    return Blank();
  }
  if (!LookUpCity(text, index)) {
    return Failed(field == Field::kTo ? kToNotFound : kFromNotFound);
  }
  return Passed({field});
}

// A good date always overwrites the day, which keeps the two in step for the final validation.
// With today 20 December 1989, "25" becomes "12-25-89" and the day "MONDAY". A blank date leaves
// the day alone.
CheckOutcome CheckDate(state::FormValues& values, const dates::Date& today) {
  if (IsBlank(values.travelDate)) {
    return Blank();
  }
  const dates::DateFieldResult parsed = dates::ParseDate(values.travelDate, today, "-");
  if (parsed.result != dates::ParseResult::kOk) {
    return Failed(kDateInvalid);
  }
  values.travelDate = Padded(parsed.date, Layout(Field::kDate).description.width);
  values.travelDay = Padded(parsed.weekday.name, kDayWidth);
  return Passed({Field::kDate, Field::kDay});
}

// A typed day is parsed only while the date is blank, and then supplies the date: on 20 December
// 1989, "FR" gives "FRIDAY" and "12-22-89".
CheckOutcome CheckDay(state::FormValues& values, const dates::Date& today) {
  if (IsBlank(values.travelDay)) {
    return Blank();
  }
  // The date has precedence: the typed day is replaced by savedDay, and kToDate with its message
  // reports that the date must be blanked first. An emptied day has already returned as blank
  // above.
  if (!IsBlank(values.travelDate)) {
    values.travelDay = Padded(values.savedDay, kDayWidth);
    return {Result::kToDate, kBlankOutDate, {Field::kDay}};
  }
  const dates::DayFieldResult parsed = dates::ParseDayField(values.travelDay, today, "-");
  if (parsed.result != dates::ParseResult::kOk) {
    return Failed(kDayInvalid);
  }
  values.travelDay = Padded(parsed.day, kDayWidth);
  values.travelDate = Padded(parsed.date, Layout(Field::kDate).description.width);
  return Passed({Field::kDay, Field::kDate});
}

// Blank is handled before the parser, which would call it bad. "7" and "07" become "7P", "8"
// becomes "8A" and "M" becomes "12A", each padded to the field.
CheckOutcome CheckTime(state::FormValues& values) {
  if (IsBlank(values.travelTime)) {
    return Blank();
  }
  const dates::TimeFieldResult parsed = dates::ParseTime(values.travelTime, kTimeWidth);
  if (parsed.result != dates::ParseResult::kOk) {
    return Failed(kTimeInvalid);
  }
  values.travelTime = Padded(parsed.time, kTimeWidth);
  return Passed({Field::kTime});
}

CheckOutcome CheckAirline(Field field, state::FormValues& values) {
  std::string& text = FieldText(values, field);
  int& index = *FieldIndex(values, field);
  if (IsBlank(text)) {
    index = 0;
    return Blank();
  }
  const auto found = FindName(text, std::span<const std::string_view>(data::kAirlineEntries),
                              data::kAirlineCount, kAirlineWidth);
  if (!found) {
    return Failed(kAirlineNotFound);
  }
  text = Padded(data::AirlineEntry(*found), kAirlineWidth);
  index = *found;
  return Passed({field});
}

bool IsAvoidedCity(Field field) {
  return field == Field::kAvoidedCity1 || field == Field::kAvoidedCity2 || field == Field::kAvoidedCity3;
}

// The lookup must come first, since the -ALL rules need the index it sets. An ordinary city passes
// at once; an -ALL entry passes only in an avoided field, and only when no preferred city lies
// inside its area.
CheckOutcome CheckPreferenceCity(Field field, state::FormValues& values) {
  std::string& text = FieldText(values, field);
  int& index = *FieldIndex(values, field);
  if (IsBlank(text)) {
    index = 0;
    return Blank();
  }
  if (!LookUpCity(text, index)) {
    return Failed(field == Field::kAvoidedCity2 ? kSecondCityNotFound : kCityNotFound);
  }
  if (!data::IsAllCity(index)) {
    return Passed({field});
  }
  // The lookup has shown the -ALL name; the index is taken back.
  const bool allowed = IsAvoidedCity(field) && !PreferredCityInside(index, values);
  if (allowed) {
    return Passed({field});
  }
  // An avoided -ALL can get here only through a conflict with a preferred city; in a preferred
  // field, -ALL is refused whatever the other fields hold.
  const char* message = IsAvoidedCity(field) ? kAllConflict : kAllNotAllowed;
  index = 0;
  CheckOutcome outcome = Failed(message);
  // Failed lists no changed field, but here the lookup has already completed the text, so the
  // field is added by hand.
  outcome.changed = {field};
  return outcome;
}

}  // namespace

// The kind picks the check. Cities leave the switch because the kind alone does not tell a route
// city, which has no -ALL rule here, from a preference city, which has.
CheckOutcome CheckField(Field field, state::FormValues& values, const dates::Date& today) {
  switch (Layout(field).kind) {
    case FieldKind::kDate:
      return CheckDate(values, today);
    case FieldKind::kDay:
      return CheckDay(values, today);
    case FieldKind::kTime:
      return CheckTime(values);
    case FieldKind::kAirline:
      return CheckAirline(field, values);
    case FieldKind::kChoice:
      return Passed({});
    case FieldKind::kCity:
      break;
  }
  if (field == Field::kTo || field == Field::kFrom) {
    return CheckRouteCity(field, values);
  }
  return CheckPreferenceCity(field, values);
}

// Returns true when a rule has set values, even to what they already were, and false when the
// field has no rule to apply.
bool ApplyOptionRules(Field field, state::FormValues& values) {
  if (field == Field::kPlaneChange) {
    // The second plane change choice leaves the interline settings alone. Otherwise interline is
    // switched off and the connect time goes back to the short one, the same minutes that
    // interline without its second choice gives.
    if (SecondSelected(values, Field::kPlaneChange)) {
      return false;
    }
    values.interlineOk = false;
    values.connectMinutes = state::kShortConnectMinutes;
    return true;
  }
  if (field == Field::kInterline) {
    values.connectMinutes =
        SecondSelected(values, Field::kInterline) ? state::kLongConnectMinutes : state::kShortConnectMinutes;
    return true;
  }
  return false;
}

bool PreferredCityInside(int allCity, const state::FormValues& values) {
  const std::optional<int> metroMembers = data::MetroAllInfo(allCity);
  if (!metroMembers) {
    return false;
  }
  const int members = *metroMembers;
  for (const int preferred : values.preferredCityIndex) {
    if (preferred >= allCity - members && preferred <= allCity - 1) {
      return true;
    }
  }
  return false;
}

}  // namespace tq::form
