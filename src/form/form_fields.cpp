// The query form's fields as data: one row per field with its screen place,
// edit mode and selection key, and the small accessors that tie a field to
// its text, index or choice states in the form's values.
#include "form/form_fields.h"

#include <algorithm>
#include <array>

namespace tq::form {

namespace {

constexpr platform::Key kCityKey = platform::keys::kF2;
constexpr platform::Key kAirlineKey = platform::keys::kF3;
using state::FieldMode;

constexpr FieldLayout City(int row, int column, const char* name) {
  return {{.row = row, .column = column, .width = 16, .selectKey = kCityKey}, FieldKind::kCity, name};
}
constexpr FieldLayout Airline(int row, int column, const char* name) {
  return {{.row = row, .column = column, .width = 3, .selectKey = kAirlineKey}, FieldKind::kAirline, name};
}
constexpr FieldLayout Text(int width, FieldMode mode, FieldKind kind, int row, const char* name) {
  return {{.row = row, .column = 39, .width = width, .mode = mode, .selectKey = std::nullopt}, kind, name};
}
constexpr FieldLayout Words(int row, int column, std::string_view label1, std::string_view label2,
                            const char* name) {
  return {{.row = row,
           .column = column,
           .width = static_cast<int>(label1.size()),
           .selectKey = std::nullopt,
           .label1 = label1,
           .label2 = label2},
          FieldKind::kChoice,
          name};
}
constexpr FieldLayout Chained(FieldLayout layout) {
  layout.description.chain = true;
  return layout;
}
constexpr FieldLayout YesNo(int row, const char* name) { return Words(row, 19, "NO", "OK", name); }

// Rows must stand in the order of Field, because Layout uses the enum's number as the index:
// kStops is 5 and picks the sixth row, "stops". A new field needs its row at the matching place
// and kFieldCount raised. Too few rows would still compile, leaving a last entry with a null name
// that FieldName cannot turn into a view.
constexpr std::array<FieldLayout, kFieldCount> kLayouts = {{
    Chained(City(3, 39, "TO")),
    City(4, 39, "FROM"),
    Text(8, FieldMode::kDate, FieldKind::kDate, 5, "date"),
    Text(9, FieldMode::kUpper, FieldKind::kDay, 6, "day"),
    Text(3, FieldMode::kTime, FieldKind::kTime, 7, "time"),
    Words(8, 39, "NON-STOP", "ONE-STOP", "stops"),
    YesNo(3, "plane change"),
    YesNo(4, "interline"),
    YesNo(6, "alternatives"),
    YesNo(7, "late connections"),
    Airline(8, 19, "preferred airline 1"),
    Airline(8, 23, "preferred airline 2"),
    Airline(8, 27, "preferred airline 3"),
    Airline(9, 19, "avoided airline 1"),
    Airline(9, 23, "avoided airline 2"),
    Airline(9, 27, "avoided airline 3"),
    City(10, 19, "preferred city 1"),
    City(10, 36, "preferred city 2"),
    City(10, 53, "preferred city 3"),
    City(11, 19, "avoided city 1"),
    City(11, 36, "avoided city 2"),
    City(11, 53, "avoided city 3"),
}};

int Position(Field field) { return static_cast<int>(field); }

// Place of a preference field within its group of three.
std::size_t InGroup(Field field, Field first) {
  // Relies on the three fields of a group having consecutive numbers: kPreferredCity3 is 18 and
  // kPreferredCity1 is 16, which gives slot 2. A field before first would give a negative
  // difference, which the cast turns into a huge index.
  return static_cast<std::size_t>(Position(field) - Position(first));
}

}  // namespace

// There is no range check, so field must be one of the 22 enumerators; a number that Offset
// carried past either end would read outside the table.
const FieldLayout& Layout(Field field) { return kLayouts[static_cast<std::size_t>(Position(field))]; }

std::string_view FieldName(Field field) { return Layout(field).name; }

bool IsTextField(Field field) { return Layout(field).kind != FieldKind::kChoice; }

std::string& FieldText(state::FormValues& values, Field field) {
  switch (field) {
    case Field::kTo:
      return values.toCity;
    case Field::kFrom:
      return values.fromCity;
    case Field::kDate:
      return values.travelDate;
    case Field::kDay:
      return values.travelDay;
    case Field::kTime:
      return values.travelTime;
    case Field::kPreferredAirline1:
    case Field::kPreferredAirline2:
    case Field::kPreferredAirline3:
      return values.preferredAirlines[InGroup(field, Field::kPreferredAirline1)];
    case Field::kAvoidedAirline1:
    case Field::kAvoidedAirline2:
    case Field::kAvoidedAirline3:
      return values.avoidedAirlines[InGroup(field, Field::kAvoidedAirline1)];
    case Field::kPreferredCity1:
    case Field::kPreferredCity2:
    case Field::kPreferredCity3:
      return values.preferredCities[InGroup(field, Field::kPreferredCity1)];
    // Meant for the avoided cities, but reached by whatever has no case above. A choice must not
    // get here: kStops would give 5 - 19 = -14, far outside the group once cast, so ask
    // IsTextField first when the kind is not known.
    default:
      return values.avoidedCities[InGroup(field, Field::kAvoidedCity1)];
  }
}

const std::string& FieldText(const state::FormValues& values, Field field) {
  // The cast lets both overloads share one switch; the other one picks a member without writing,
  // and the result goes out const again.
  return FieldText(const_cast<state::FormValues&>(values), field);
}

int* FieldIndex(state::FormValues& values, Field field) {
  switch (field) {
    case Field::kTo:
      return &values.toIndex;
    case Field::kFrom:
      return &values.fromIndex;
    case Field::kPreferredAirline1:
    case Field::kPreferredAirline2:
    case Field::kPreferredAirline3:
      return &values.preferredAirlineIndex[InGroup(field, Field::kPreferredAirline1)];
    case Field::kAvoidedAirline1:
    case Field::kAvoidedAirline2:
    case Field::kAvoidedAirline3:
      return &values.avoidedAirlineIndex[InGroup(field, Field::kAvoidedAirline1)];
    case Field::kPreferredCity1:
    case Field::kPreferredCity2:
    case Field::kPreferredCity3:
      return &values.preferredCityIndex[InGroup(field, Field::kPreferredCity1)];
    case Field::kAvoidedCity1:
    case Field::kAvoidedCity2:
    case Field::kAvoidedCity3:
      return &values.avoidedCityIndex[InGroup(field, Field::kAvoidedCity1)];
    // Date, day, time and the choices have no table index, so a caller that takes any field must
    // test the pointer before using it.
    default:
      return nullptr;
  }
}

bool& Choice(state::FormValues& values, Field field) {
  switch (field) {
    case Field::kStops:
      return values.oneStop;
    case Field::kPlaneChange:
      return values.planeChangeOk;
    case Field::kInterline:
      return values.interlineOk;
    case Field::kAlternatives:
      return values.alternativesOk;
    // Stands for kLate, but a text field would end here too and get lateOk, so pass only fields of
    // kind kChoice.
    default:
      return values.lateOk;
  }
}

bool SecondSelected(const state::FormValues& values, Field field) {
  return Choice(const_cast<state::FormValues&>(values), field);
}

// An empty text also yields npos and so counts as blank; a tab does not.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// With width 3, "BOSTON" becomes "BOS" and "AA" becomes "AA ". The width must not be negative, as
// the cast would make it an enormous length.
std::string Padded(std::string_view text, int width) {
  std::string out(text.substr(0, std::min(text.size(), static_cast<std::size_t>(width))));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace tq::form
